#include "model/MobileNumbers.h"
#include "model/SmsPartCount.h"

#include <benchmark/benchmark.h>

// The editor recounts on every keystroke: 765 characters is the longest
// message the send form accepts (5 pages of 153).
static void BM_SmsPartCount765(benchmark::State& state)
{
    QString text;
    const QString sample = QStringLiteral("Dear customer, your order #{id} is ready at Colombo 07. ");
    while (text.size() < 765)
        text += sample;
    text.truncate(765);
    for (auto _ : state)
        benchmark::DoNotOptimize(smsPartCount(text));
}
BENCHMARK(BM_SmsPartCount765);

static void BM_SmsPartCount765Unicode(benchmark::State& state)
{
    const QString text(765, QChar(0x0DC1));
    for (auto _ : state)
        benchmark::DoNotOptimize(smsPartCount(text));
}
BENCHMARK(BM_SmsPartCount765Unicode);

// A pasted or uploaded list of a million lines: mostly valid numbers of every
// network, some repeats, some malformed entries and a header.
static QString millionLineList()
{
    static const char16_t* prefixes[] = {u"077", u"071", u"072", u"075", u"076", u"070", u"078", u"074"};
    QString text = QStringLiteral("phone\r\n");
    text.reserve(13 * 1000000);
    quint32 seed = 12345;
    for (int i = 0; i < 1000000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        if (i % 50 == 7) {
            text += QStringLiteral("07712\r\n");
            continue;
        }
        const bool international = i % 10 == 3;
        text += international ? QStringLiteral("+94") + QStringView(prefixes[seed % 8]).sliced(1).toString()
                              : QString::fromUtf16(prefixes[seed % 8]);
        text += QString::number(1000000 + (seed >> 8) % 9000000);
        text += QStringLiteral("\r\n");
    }
    return text;
}

static void BM_ParsePhoneNumbers1M(benchmark::State& state)
{
    const QString text = millionLineList();
    for (auto _ : state)
        benchmark::DoNotOptimize(parsePhoneNumbers(text));
    // Throughput of the text as UTF-8, the form in which it is uploaded.
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
BENCHMARK(BM_ParsePhoneNumbers1M)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
