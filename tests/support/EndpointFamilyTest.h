#pragma once

#include "support/SignedInPortal.h"

#include <QObject>

#include <memory>

// The frame the endpoint-family tests share: one signed-in demo portal for
// the whole test program, and the table-driven check that each reply decodes
// into its record (rows of path, method, query and a ReplyCheck).
class EndpointFamilyTest : public QObject
{
    Q_OBJECT

protected:
    SignedInPortal& portal() const { return *m_portal; }

    // The columns of a repliesDecode_data() table.
    static void addReplyColumns();
    // Runs the current row of that table.
    void checkReplyDecodes();

private slots:
    void initTestCase();
    void cleanupTestCase();

private:
    std::unique_ptr<SignedInPortal> m_portal;
};
