/*
 * A click writes the value to the clipboard, then triggers a CopiedMoment, whose changed signal
 * swaps the symbol to a checkmark and back and is passed on as copiedChanged. The button keeps no
 * copied flag of its own: isCopied() and the colour choice ask the moment.
 */
#include "ui/kit/CopyButton.h"

#include "ui/kit/CopiedMoment.h"
#include "ui/kit/Palette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
const QColor copiedGreen(0x05, 0x96, 0x69);
}

void copyTextToClipboard(const QString& text, bool secret)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Whatever the clipboard held before goes, also non-text contents.
    clipboard->clear();
    if (!secret) {
        clipboard->setText(text);
        return;
    }
    // The clipboard takes ownership of this object in setMimeData(), so it is neither deleted nor
    // given a parent here.
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    clipboard->setMimeData(data);
}

CopyButton::CopyButton(const QString& value, const QString& label, QWidget* parent,
                       std::chrono::milliseconds confirmationTime)
    : IconButton(QStringLiteral("doc.on.doc"), QStringLiteral("Copy ") + label, parent), m_value(value),
      m_restColor(Palette::slate500), m_copiedColor(copiedGreen)
{
    setObjectName(QStringLiteral("copyButton"));
    setTile(QSizeF(24, 24), 7, Palette::slate100, Palette::slate200);
    setSymbol(QStringLiteral("doc.on.doc"), Palette::slate500, 11, QFont::DemiBold);
    // The button is the moment's parent, which makes it the widget that the "Copied" alert is
    // announced for.
    m_copied = new CopiedMoment(confirmationTime, this);
    connect(m_copied, &CopiedMoment::changed, this, &CopyButton::showCopied);
    connect(this, &QAbstractButton::clicked, this, &CopyButton::copy);
}

void CopyButton::copy()
{
    copyTextToClipboard(m_value, m_secret);
    m_copied->trigger();
}

bool CopyButton::isCopied() const
{
    return m_copied->isOn();
}

void CopyButton::setFaceColors(const QColor& rest, const QColor& copied)
{
    m_restColor = rest;
    m_copiedColor = copied;
    // Applied at once in the colour of the current state, keeping whichever symbol shows, so a
    // call during the confirmation does not end the checkmark.
    setSymbol(symbol(), m_copied->isOn() ? copied : rest, 11, QFont::DemiBold);
}

void CopyButton::showCopied(bool copied)
{
    setSymbol(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
              copied ? m_copiedColor : m_restColor, 11, QFont::DemiBold);
    emit copiedChanged(copied);
}
