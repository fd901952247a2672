/*
 * Polls the FIFO every millisecond with a non-blocking open, so its thread cannot hang there and
 * keeps noticing m_stop. The first successful open leads to one write, and the thread ends.
 */
#include "support/FifoWriter.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

FifoWriter::FifoWriter(const QString& path, QByteArray bytes)
{
    m_thread = std::thread([this, path = QFile::encodeName(path), bytes = std::move(bytes)] {
        while (!m_stop.load()) {
            // Fails (ENXIO) until a reader has the FIFO open.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

FifoWriter::~FifoWriter()
{
    // Must precede join(): without a reader, only this flag ends the loop.
    m_stop = true;
    m_thread.join();
}
