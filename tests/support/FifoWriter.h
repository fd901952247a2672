#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// Writes to a FIFO as soon as someone has it open for reading, then closes
// it: a reader blocked on the FIFO gets these bytes and an end instead of
// waiting for ever. So a test of code that must never block on a pipe fails
// with a wrong result, not a hang, when the code does block. Gives up when
// destroyed.
class FifoWriter
{
public:
    FifoWriter(const QString& path, QByteArray bytes);
    ~FifoWriter();
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
