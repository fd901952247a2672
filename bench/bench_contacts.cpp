#include "WidgetBenchMain.h"
#include "pages/contacts/ContactFilter.h"
#include "pages/contacts/ContactGridView.h"
#include "pages/contacts/ContactIndex.h"
#include "pages/contacts/ContactListModel.h"
#include "pages/contacts/ContactStatistics.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

// The contacts page recomputes its grid on every keystroke in the search box
// (and on every network chip); a large account holds 20,000 numbers, and the
// client's reply limit is sized for 1,000,000.

namespace {

QList<Contact> manyContacts(int count)
{
    static const char16_t* prefixes[] = {u"077", u"071", u"072", u"075", u"076", u"070", u"078", u"074"};
    QList<Contact> contacts;
    contacts.reserve(count);
    quint32 seed = 4242;
    const QDateTime start(QDate(2024, 9, 1), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const bool international = i % 10 == 3;
        QString number = international ? QStringLiteral("+94") + QStringView(prefixes[seed % 8]).sliced(1).toString()
                                       : QString::fromUtf16(prefixes[seed % 8]);
        number += QString::number(1000000 + (seed >> 8) % 9000000);
        contacts.append(Contact{i + 1, number, start.addSecs(qint64(i) * 900)});
    }
    return contacts;
}

// The search texts of someone typing a number, one keystroke at a time.
const QStringList keystrokes{QStringLiteral("0"), QStringLiteral("07"), QStringLiteral("077"),
                             QStringLiteral("0771"), QStringLiteral("07712"), QStringLiteral("077123")};

} // namespace

static void BM_FilterContacts20k(benchmark::State& state)
{
    const QList<Contact> contacts = manyContacts(20000);
    const std::optional<MobileNetwork> network =
        state.range(0) ? std::optional(MobileNetwork(MobileNetwork::Dialog)) : std::nullopt;
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& search = keystrokes[i++ % keystrokes.size()];
        benchmark::DoNotOptimize(ContactFilter::filter(contacts, search, network));
    }
}
BENCHMARK(BM_FilterContacts20k)->Arg(0)->Arg(1)->ArgName("network")->Unit(benchmark::kMicrosecond);

static void BM_ContactStatistics20k(benchmark::State& state)
{
    const QList<Contact> contacts = manyContacts(20000);
    const QDateTime now(QDate(2025, 3, 7), QTime(14, 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(ContactStatistics::of(contacts, now));
}
BENCHMARK(BM_ContactStatistics20k)->Unit(benchmark::kMicrosecond);

// The page's own filter: the index made with the list (on the thread pool).
static void BM_FilterContactsIndexed(benchmark::State& state)
{
    const QList<Contact> contacts = manyContacts(int(state.range(0)));
    const ContactIndex index(contacts);
    const std::optional<MobileNetwork> network =
        state.range(1) ? std::optional(MobileNetwork(MobileNetwork::Dialog)) : std::nullopt;
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& search = keystrokes[i++ % keystrokes.size()];
        benchmark::DoNotOptimize(index.filter(search, network));
    }
}
BENCHMARK(BM_FilterContactsIndexed)
    ->Args({20000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->ArgNames({"contacts", "network"})
    ->Unit(benchmark::kMillisecond);

// The statistics of a new list, from its index.
static void BM_ContactStatisticsIndexed(benchmark::State& state)
{
    const ContactIndex index(manyContacts(int(state.range(0))));
    const QDateTime now(QDate(2025, 3, 7), QTime(14, 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(index.statistics(now));
}
BENCHMARK(BM_ContactStatisticsIndexed)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The whole keystroke as the page does it: filter, replace the grid's rows,
// lay the grid out again and paint a screenful of tiles.
static void BM_KeystrokeWithGrid(benchmark::State& state)
{
    const QList<Contact> contacts = manyContacts(int(state.range(0)));
    const ContactIndex index(contacts);
    ContactListModel rows;
    ContactGridView grid;
    grid.setModel(&rows);
    grid.resize(1100, 800);
    QImage screen(1100, 800, QImage::Format_ARGB32_Premultiplied);
    qsizetype i = 0;
    for (auto _ : state) {
        // Every other keystroke clears the box: the whole list comes back.
        const QString search = i % 2 ? keystrokes[(i / 2) % keystrokes.size()] : QString();
        ++i;
        rows.setRows(contacts, index.filter(search, std::nullopt));
        grid.doItemsLayout();
        screen.fill(Qt::white);
        QPainter painter(&screen);
        grid.viewport()->render(&painter, QPoint(), QRegion(0, 0, 1100, 800));
    }
}
BENCHMARK(BM_KeystrokeWithGrid)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
