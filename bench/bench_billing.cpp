#include "WidgetBenchMain.h"
#include "api/APIClient.h"
#include "model/BillingRecords.h"
#include "model/JsonDecoding.h"
#include "pages/billing/BillingViewModel.h"
#include "pages/billing/HistoryCard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

// A "billing" reply with a balance history of the given length, written the
// way the server writes it: amounts as text, plain days and ISO times.
static QByteArray billingReply(int rows)
{
    QJsonArray transactions;
    quint32 seed = 2024;
    double balance = 500000.0;
    const QDateTime start(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < rows; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const bool recharge = seed % 4 == 0;
        const double amount = recharge ? double(500 * (1 + seed % 20)) : -double(1 + (seed >> 8) % 400) / 4;
        const QDateTime at = start.addSecs(qint64(i) * 1800);
        transactions.append(QJsonObject{
            {QStringLiteral("id"), 1000 + i},
            {QStringLiteral("invoice_number"), QStringLiteral("INV-%1").arg(200000 + i)},
            {QStringLiteral("amount"), QString::number(amount, 'f', 2)},
            {QStringLiteral("payment_date"), at.date().toString(Qt::ISODate)},
            {QStringLiteral("balance_before"), QString::number(balance, 'f', 2)},
            {QStringLiteral("balance_after"), QString::number(balance + amount, 'f', 2)},
            {QStringLiteral("description"), recharge ? QStringLiteral("Card recharge") : QStringLiteral("SMS campaign")},
            {QStringLiteral("reference_id"), QString::number(0x5000000 + seed % 0xFFFFFF, 16)},
            {QStringLiteral("created_at"), at.toString(Qt::ISODate)},
        });
        balance += amount;
    }
    return QJsonDocument(QJsonObject{
                             {QStringLiteral("balance"), QString::number(balance, 'f', 2)},
                             {QStringLiteral("status"), QStringLiteral("active")},
                             {QStringLiteral("rate_per_sms"), QStringLiteral("0.85")},
                             {QStringLiteral("transactions"), transactions},
                         })
        .toJson(QJsonDocument::Compact);
}

// Reading the reply into the page's record.
static void BM_DecodeBillingReply(benchmark::State& state)
{
    const QByteArray bytes = billingReply(int(state.range(0)));
    for (auto _ : state) {
        Decoded<BillingInfo> info = decodeJson<BillingInfo>(bytes);
        benchmark::DoNotOptimize(info);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeBillingReply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What one keystroke in the history search costs the table: the rows that
// match, the page count for the pager and the rows of the current page.
static void BM_HistorySearchKeystroke(benchmark::State& state)
{
    APIClient api(QUrl(QStringLiteral("http://127.0.0.1:9/api")));
    BillingViewModel model(api);
    const Decoded<BillingInfo> info = decodeJson<BillingInfo>(billingReply(int(state.range(0))));
    model.setBilling(*info);
    const QStringList searches{QStringLiteral("i"), QStringLiteral("inv-20"), QStringLiteral("card"),
                               QStringLiteral("mar"), QStringLiteral("125.00")};
    qsizetype turn = 0;
    for (auto _ : state) {
        model.setSearch(searches.at(turn++ % searches.size()));
        model.resetPage();
        benchmark::DoNotOptimize(model.filteredRows().size());
        benchmark::DoNotOptimize(model.totalPages());
        benchmark::DoNotOptimize(model.pageRows());
    }
}
BENCHMARK(BM_HistorySearchKeystroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One keystroke as the page takes it: the search field's text reaches the
// model, and the history card redraws its table, pager and empty state.
static void BM_HistoryCardKeystroke(benchmark::State& state)
{
    APIClient api(QUrl(QStringLiteral("http://127.0.0.1:9/api")));
    BillingViewModel model(api);
    const Decoded<BillingInfo> info = decodeJson<BillingInfo>(billingReply(int(state.range(0))));
    model.setBilling(*info);
    HistoryCard card(model);
    card.resize(1100, 900);
    const QStringList searches{QStringLiteral("i"), QStringLiteral("in"), QStringLiteral("inv"),
                               QStringLiteral("inv-2"), QStringLiteral("inv-20"), QStringLiteral("inv-2"),
                               QStringLiteral("card"), QStringLiteral("125.00"), QString()};
    qsizetype turn = 0;
    for (auto _ : state)
        model.setSearch(searches.at(turn++ % searches.size()));
}
BENCHMARK(BM_HistoryCardKeystroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
