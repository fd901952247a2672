#pragma once

// Included ahead of every test source (pellix_add_tests).
//
// A QTRY_* wait ends as soon as what it waits for is true; its limit only
// says when the test gives up. Qt's default limit of 5 s is reached on a
// loaded machine (a sanitizer build beside a full parallel test run, every
// core busy), and tests that were right failed. So every QTRY_* without a
// limit of its own gets one that load does not reach, and other bounded
// waits (QTest::qWaitFor, QProcess, QSignalSpy) take the same.
#include <QTest>

namespace PellixTest {
// A minute: far beyond any wait of a passing test. A failing QTRY_* keeps
// waiting twice as long again to report how long it would have needed, and
// still ends within CTest's limit for one test program.
inline constexpr int patienceMs = 60 * 1000;
} // namespace PellixTest

#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#undef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_NE
#undef QTRY_COMPARE_LT
#undef QTRY_COMPARE_LE
#undef QTRY_COMPARE_GT
#undef QTRY_COMPARE_GE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, PellixTest::patienceMs)
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, PellixTest::patienceMs)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, PellixTest::patienceMs)
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, PellixTest::patienceMs)
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, PellixTest::patienceMs)
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, PellixTest::patienceMs)
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, PellixTest::patienceMs)
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, PellixTest::patienceMs)
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, PellixTest::patienceMs)
