#include "model/JsonElements.h"
#include "model/MessagingRecords.h"
#include "pages/messaging/HistoryFilters.h"
#include "pages/messaging/HistoryIndex.h"
#include "pages/messaging/LoadedHistory.h"
#include "pages/messaging/MessageHistoryModel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>

// The message history page filters the whole history in memory on every
// keystroke and every status chip: with 100,000 messages, and with the
// 1,000,000 the client's reply limit is sized for, each must fit in a frame
// (16 ms). The messages are decoded from a reply as the server writes it, so
// their search texts are the real ones.
static const QByteArray& historyText(int count)
{
    static QHash<int, QByteArray> made;
    if (const auto it = made.constFind(count); it != made.cend())
        return *it;
    const QByteArray text = [count] {
        static const char* statuses[] = {"Delivered", "Delivered", "Delivered", "Delivered", "Sent",
                                         "Expired",   "Undelivered", "Failed",  "Rejected"};
        static const char* senders[] = {"PellixShop", "CeylonTea", "ColomboBank", "KandyCabs"};
        QByteArray out = "[";
        quint32 seed = 2024;
        double balance = 250000.0;
        // 90 days back from 7 March 2025.
        const qint64 newest = QDateTime(QDate(2025, 3, 7), QTime(14, 10)).toSecsSinceEpoch();
        out.reserve(qsizetype(count) * 300);
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double cost = (seed >> 4) % 3 == 0 ? 1.25 : 2.5;
            if (i)
                out += ',';
            out += "{\"id\":" + QByteArray::number(i + 1);
            out += ",\"ref_id\":\"PX" + QByteArray::number(7300000 + i) + '"';
            out += ",\"phone_number\":\"07" + QByteArray::number(1 + (seed >> 6) % 8)
                + QByteArray::number(1000000 + (seed >> 9) % 9000000) + '"';
            out += ",\"sender_id\":\"" + QByteArray(senders[(seed >> 12) % 4]) + '"';
            out += ",\"cost\":\"" + QByteArray::number(cost, 'f', 2) + '"';
            out += ",\"levy_amount\":" + QByteArray::number(cost * 0.1);
            out += ",\"prev_balance\":\"" + QByteArray::number(balance, 'f', 2) + '"';
            balance -= cost * 1.1;
            out += ",\"after_balance\":\"" + QByteArray::number(balance, 'f', 2) + '"';
            out += ",\"status\":\"" + QByteArray(statuses[(seed >> 14) % 9]) + '"';
            const qint64 sent = newest - qint64(count - i) * 77 * 100000 / count;
            out += ",\"created_at\":\""
                + QDateTime::fromSecsSinceEpoch(sent).toString(u"yyyy-MM-dd HH:mm:ss").toLatin1() + "\"}";
        }
        out += ']';
        return out;
    }();
    return *made.insert(count, text);
}

static const QList<MessageLog>& history(int count)
{
    static QHash<int, QList<MessageLog>> made;
    if (const auto it = made.constFind(count); it != made.cend())
        return *it;
    return *made.insert(count, decodeJsonArray<MessageLog>(historyText(count)).value());
}

// A model holding the history, its clock at the newest message.
static std::unique_ptr<MessageHistoryModel> loadedModel(int count)
{
    auto model = std::make_unique<MessageHistoryModel>(nullptr);
    model->setClock([] { return QDateTime(QDate(2025, 3, 7), QTime(14, 10)); });
    model->replaceLogs(history(count));
    return model;
}

static double fastest(const std::vector<double>& runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

// One keystroke in the search field: the model filters again, and the page
// takes the rows of its first page.
static void BM_HistorySearchKeystroke(benchmark::State& state)
{
    const auto model = loadedModel(int(state.range(0)));
    // Typing and deleting one character of a phone number: after the first
    // round both answers are kept, so this is the model's own work.
    const QString texts[] = {QStringLiteral("0771"), QStringLiteral("077")};
    int n = 0;
    for (auto _ : state) {
        model->setSearch(texts[n++ % 2]);
        benchmark::DoNotOptimize(model->pageRows());
    }
    state.counters["matching"] = double(model->filteredCount());
}
BENCHMARK(BM_HistorySearchKeystroke)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// Typing a number the search has not seen, one digit at a time, on the
// index the model asks: `typed` is the query's length; with `after` the
// query one shorter was searched just before (as typing does), and the new
// one is looked for among its rows when they are few; without, the query
// comes whole (pasted) and every text is read. No answer is kept from one
// iteration to the next.
static void BM_HistorySearchTyping(benchmark::State& state)
{
    const HistoryIndex fresh(history(int(state.range(0))));
    const QList<qsizetype> every = fresh.inRange(std::nullopt);
    const QString number = QStringLiteral("07712345");
    const QString query = number.left(state.range(1));
    const QString before = number.left(state.range(1) - 1);
    std::optional<HistoryIndex> index;
    qsizetype found = 0;
    for (auto _ : state) {
        index = fresh;
        if (state.range(2))
            index->matching(every, std::nullopt, std::nullopt, before);
        QElapsedTimer timer;
        timer.start();
        found = index->matching(every, std::nullopt, std::nullopt, query).size();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["matching"] = double(found);
}
BENCHMARK(BM_HistorySearchTyping)
    ->ArgsProduct({{1000000}, {1, 2, 3, 4, 5, 6}, {1}})
    ->Args({1000000, 4, 0})
    ->ArgNames({"messages", "typed", "after"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// A keystroke that matches nearly everything (every reference starts with
// "px"): the longest filtered list to build.
static void BM_HistorySearchKeystrokeBroad(benchmark::State& state)
{
    const auto model = loadedModel(int(state.range(0)));
    const QString texts[] = {QStringLiteral("px"), QStringLiteral("p")};
    int n = 0;
    for (auto _ : state) {
        model->setSearch(texts[n++ % 2]);
        benchmark::DoNotOptimize(model->pageRows());
    }
}
BENCHMARK(BM_HistorySearchKeystrokeBroad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// A click on a status chip, from one status to another.
static void BM_HistoryStatusFilter(benchmark::State& state)
{
    const auto model = loadedModel(int(state.range(0)));
    const QString statuses[] = {QStringLiteral("Delivered"), QStringLiteral("Failed")};
    int n = 0;
    for (auto _ : state) {
        model->setStatus(statuses[n++ % 2]);
        benchmark::DoNotOptimize(model->pageRows());
    }
}
BENCHMARK(BM_HistoryStatusFilter)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// A status chip while a search is typed.
static void BM_HistoryStatusFilterWithSearch(benchmark::State& state)
{
    const auto model = loadedModel(int(state.range(0)));
    model->setSearch(QStringLiteral("077"));
    const std::optional<QString> statuses[] = {QStringLiteral("Delivered"), std::nullopt};
    int n = 0;
    for (auto _ : state) {
        model->setStatus(statuses[n++ % 2]);
        benchmark::DoNotOptimize(model->pageRows());
    }
}
BENCHMARK(BM_HistoryStatusFilterWithSearch)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// Another period: the period's status counts and spend are counted again.
static void BM_HistoryRangeChange(benchmark::State& state)
{
    const auto model = loadedModel(int(state.range(0)));
    const HistoryDateRange ranges[] = {HistoryDateRange::month, HistoryDateRange::all};
    int n = 0;
    for (auto _ : state) {
        model->setRange(ranges[n++ % 2]);
        benchmark::DoNotOptimize(model->pageRows());
    }
}
BENCHMARK(BM_HistoryRangeChange)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// A reload: the new list replaces the old, and everything is counted again.
static void BM_HistoryReplaceLogs(benchmark::State& state)
{
    const auto model = loadedModel(int(state.range(0)));
    QList<MessageLog> other = history(int(state.range(0)));
    other.first().status = QStringLiteral("Failed");
    const QList<MessageLog>* lists[] = {&other, &history(int(state.range(0)))};
    int n = 0;
    for (auto _ : state)
        model->replaceLogs(*lists[n++ % 2]);
}
BENCHMARK(BM_HistoryReplaceLogs)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// What a load does on the thread pool: the reply read element by element,
// its repeated texts shared, and the search index made. The window's thread
// waits for none of it; this is how long the loader shows.
static void BM_HistoryLoadOnPool(benchmark::State& state)
{
    const QByteArray& text = historyText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadedHistory::decodeReply(text, nullptr));
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["reply MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_HistoryLoadOnPool)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
