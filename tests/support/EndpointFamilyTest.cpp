/*
 * Runs table rows against one portal: a row's check gets the API client, path, method and query
 * and returns a failure text, empty for a pass. initTestCase() must run first, because portal()
 * dereferences the pointer filled there.
 */
#include "support/EndpointFamilyTest.h"

#include "support/ReplyChecks.h"

#include <QTest>

void EndpointFamilyTest::addReplyColumns()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<StringMap>("query");
    QTest::addColumn<ReplyCheck>("decodes");
}

void EndpointFamilyTest::checkReplyDecodes()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, method);
    QFETCH(StringMap, query);
    QFETCH(ReplyCheck, decodes);

    const QString failure = decodes(portal().api(), path, method, query);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void EndpointFamilyTest::initTestCase()
{
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
}

void EndpointFamilyTest::cleanupTestCase()
{
    m_portal.reset();
}
