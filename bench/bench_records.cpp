#include "model/MessagingRecords.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <algorithm>

// A "sms/history" reply of 100,000 messages as the server writes it: snake_case
// keys, amounts sometimes as text, the phone number sometimes as a number,
// final status times as numbers or text, local and ISO creation times. Each
// local time goes through the C library's mktime, which rereads the zone file
// when TZ is unset: run with and without TZ to see that share.
static const QByteArray& historyReply()
{
    static const QByteArray bytes = [] {
        static const char* statuses[] = {"Delivered", "Delivered", "Delivered", "Sent", "Expired", "Undelivered", "Failed", "Rejected"};
        static const char* senders[] = {"PellixShop", "CeylonTea", "ColomboBank", "KandyCabs"};
        QByteArray out;
        out.reserve(100000 * 330);
        out += '[';
        quint32 seed = 2024;
        double balance = 250000.0;
        for (int i = 0; i < 100000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const int status = seed % 8;
            const double cost = (seed >> 4) % 3 == 0 ? 1.25 : 2.5;
            const double levy = cost * 0.1;
            const QByteArray phone = "07" + QByteArray::number(1 + (seed >> 6) % 8) + QByteArray::number(1000000 + (seed >> 9) % 9000000);
            if (i)
                out += ',';
            out += "{\"id\":" + QByteArray::number(100000 + i);
            out += ",\"ref_id\":\"" + QByteArray::number(0x5000000 + seed % 0xFFFFFF, 16) + '"';
            out += i % 7 == 0 ? ",\"phone_number\":9" + phone.mid(1) : ",\"phone_number\":\"" + phone + '"';
            out += ",\"sender_id\":\"" + QByteArray(senders[(seed >> 12) % 4]) + '"';
            out += i % 3 == 0 ? ",\"cost\":\"" + QByteArray::number(cost, 'f', 2) + '"' : ",\"cost\":" + QByteArray::number(cost);
            out += ",\"levy_amount\":" + QByteArray::number(levy);
            out += ",\"prev_balance\":\"" + QByteArray::number(balance, 'f', 2) + '"';
            balance -= cost + levy;
            out += ",\"after_balance\":\"" + QByteArray::number(balance, 'f', 2) + '"';
            out += ",\"status\":\"" + QByteArray(statuses[status]) + '"';
            const qint64 sent = 1714550000 + i * 17;
            if (status == 3)
                out += ",\"final_status_time\":null";
            else if (i % 2)
                out += ",\"final_status_time\":" + QByteArray::number(sent + 4);
            else
                out += ",\"final_status_time\":\"" + QByteArray::number(sent + 4) + '"';
            out += status >= 5 ? ",\"last_error\":\"Subscriber absent (code 27)\"" : ",\"last_error\":null";
            const QDateTime created = QDateTime::fromSecsSinceEpoch(sent, Qt::UTC);
            out += ",\"created_at\":\"";
            out += i % 2 ? created.toString(u"yyyy-MM-dd HH:mm:ss").toLatin1()
                         : created.toString(u"yyyy-MM-ddTHH:mm:ss.000000Z").toLatin1();
            out += "\"}";
        }
        out += ']';
        return out;
    }();
    return bytes;
}

static void BM_HistoryParseOnly(benchmark::State& state)
{
    const QByteArray& bytes = historyReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// With --benchmark_repetitions, the fastest run is the least disturbed one.
static double fastest(const std::vector<double>& runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

BENCHMARK(BM_HistoryParseOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The client's path: parse and decode into the records.
static void BM_HistoryParseAndDecode(benchmark::State& state)
{
    const QByteArray& bytes = historyReply();
    for (auto _ : state) {
        auto logs = decodeJson<QList<MessageLog>>(bytes);
        if (!logs || logs->size() != 100000)
            state.SkipWithError("the reply did not decode");
        benchmark::DoNotOptimize(logs);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_HistoryParseAndDecode)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

BENCHMARK_MAIN();
