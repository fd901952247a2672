/*
 * Lays out a small dialog of fixed width with a symbol, a reason, a hint and Cancel. It neither
 * reads the sensor nor accepts itself: Cancel leads to reject(), and on success the caller has to
 * close it. After construction, setHint is the one setter for what it shows.
 */
#include "session/BiometricPrompt.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

BiometricPrompt::BiometricPrompt(const QString& reason, QWidget* parent)
    : QDialog(parent)
    , m_reason(new PlainLabel(reason, uiFont(14, QFont::DemiBold), Palette::slate900))
    , m_hint(new PlainLabel(defaultHint, uiFont(12), Palette::slate500))
    , m_cancel(new QPushButton(QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("biometricPrompt"));
    setWindowTitle(QStringLiteral("Fingerprint"));
    setAccessibleName(QStringLiteral("Fingerprint"));
    // The window's name is general, so the reason is given as the description for screen readers.
    setAccessibleDescription(reason);
    // Over its window when it has one, else over the whole application.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The reason and hint have fixed colours, so the background is fixed to white as well and does
    // not follow a dark system palette.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    m_reason->setObjectName(QStringLiteral("biometricPromptReason"));
    m_reason->setWordWrap(true);
    m_reason->setAlignment(Qt::AlignHCenter);
    m_hint->setObjectName(QStringLiteral("biometricPromptHint"));
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignHCenter);
    m_cancel->setObjectName(QStringLiteral("biometricPromptCancel"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    // Without this Cancel would become the dialog's automatic default button, and Return would
    // reject the prompt.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* symbol = new SymbolLabel(QStringLiteral("touchid"), Palette::brandBlue, 40, QFont::Light);
    symbol->setAccessibleName(QString());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(10);
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(m_reason);
    layout->addWidget(m_hint);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Leaves 320 - 28 - 28 = 264 for the texts; a longer reason or hint wraps and makes the dialog
    // taller, not wider.
    setFixedWidth(320);
}

QString BiometricPrompt::reason() const
{
    return m_reason->text();
}

QString BiometricPrompt::hint() const
{
    return m_hint->text();
}

// The new hint stays until the next call; going back to the first text takes a call with
// defaultHint.
void BiometricPrompt::setHint(const QString& hint)
{
    m_hint->setText(hint);
}
