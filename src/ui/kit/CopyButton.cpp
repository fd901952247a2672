#include "ui/kit/CopyButton.h"

#include "ui/kit/Palette.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
const QColor copiedGreen(0x05, 0x96, 0x69);
}

CopyButton::CopyButton(const QString& value, const QString& label, QWidget* parent,
                       std::chrono::milliseconds confirmationTime)
    : IconButton(QStringLiteral("doc.on.doc"), QStringLiteral("Copy ") + label, parent), m_value(value)
{
    setObjectName(QStringLiteral("copyButton"));
    setTile(QSizeF(24, 24), 7, Palette::slate100, Palette::slate200);
    setSymbol(QStringLiteral("doc.on.doc"), Palette::slate500, 11, QFont::DemiBold);
    m_reset.setSingleShot(true);
    m_reset.setInterval(confirmationTime);
    connect(&m_reset, &QTimer::timeout, this, [this] { setCopied(false); });
    connect(this, &QAbstractButton::clicked, this, &CopyButton::copy);
}

void CopyButton::copy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Whatever the clipboard held before goes, also non-text contents.
    clipboard->clear();
    clipboard->setText(m_value);
    setCopied(true);
}

void CopyButton::setCopied(bool copied)
{
    if (copied == m_copied)
        return;
    m_copied = copied;
    // Counted from the copy that showed the checkmark; a second copy meanwhile
    // does not extend it.
    if (copied)
        m_reset.start();
    setSymbol(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
              copied ? copiedGreen : Palette::slate500, 11, QFont::DemiBold);
    emit copiedChanged(copied);
}
