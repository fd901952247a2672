/*
 * Lays out a caption above a box holding a value, an eye button for secret fields, and a copy
 * button. setValue() and setRevealed() store their input and call refresh(), the one place that
 * updates the visible text, the accessibility texts and the eye. A click on the eye only emits
 * visibilityToggled(); the field changes nothing itself, so whoever listens must call
 * setRevealed() to make it happen.
 */
#include "pages/integrations/CredentialField.h"

#include "pages/integrations/LightCopyButton.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ToolTips.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
QFont captionFont()
{
    QFont font = uiFont(10, QFont::Bold);
    // Absolute spacing is in pixels, added after each letter to open up the small capitals.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return font;
}

// The translucent box around the value.
class FieldBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The half-pixel inset keeps the centred 1-pixel outline from being clipped at the
        // widget's edge.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(shape, Palette::withAlpha(Qt::white, 0.10));
        painter.strokePath(shape, QPen(Palette::withAlpha(Qt::white, 0.18), 1));
    }
};
} // namespace

CredentialField::CredentialField(const QString& label, const QString& name, Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_label(label)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_caption = new PlainLabel(label.toUpper(), captionFont(), Palette::withAlpha(Qt::white, 0.65), this);
    column->addWidget(m_caption);

    m_box = new FieldBox(this);
    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(14, 11, 14, 11);
    row->setSpacing(10);
    // Starts empty; refresh() at the end of the constructor fills it in. Eliding in the middle
    // keeps both ends of a long value readable for comparison.
    m_text = new ElidedLabel(QString(), monospacedFont(15, QFont::DemiBold), Qt::white, Qt::ElideMiddle, m_box);
    m_text->setObjectName(name + QStringLiteral("Value"));
    m_text->setAccessibleName(label);
    row->addWidget(m_text, 1);
    row->addSpacing(4);
    // A plain field leaves m_eye null, and refresh() relies on that to skip the eye.
    if (kind == Kind::Secret) {
        m_eye = new IconButton(QStringLiteral("eye"), QString(), m_box);
        m_eye->setObjectName(name + QStringLiteral("VisibilityButton"));
        m_eye->setTile(QSizeF(26, 26), 7, Palette::withAlpha(Qt::white, 0.14), Palette::withAlpha(Qt::white, 0.24));
        connect(m_eye, &QAbstractButton::clicked, this, &CredentialField::visibilityToggled);
        row->addWidget(m_eye);
    }
    m_copy = new LightCopyButton(QString(), label, m_box);
    m_copy->setObjectName(name + QStringLiteral("CopyButton"));
    m_copy->setSecret(kind == Kind::Secret);
    row->addWidget(m_copy);
    column->addWidget(m_box);
    // Must come last, since it uses the labels and the eye created above. With no value yet, the
    // field starts with the dash.
    refresh();
}

// The length is fixed, so the bullets do not tell how long the real value is.
QString CredentialField::maskedText()
{
    return QString(24, QChar(0x2022));
}

void CredentialField::setValue(const QString& value)
{
    m_value = value;
    // The real value, also while the field shows bullets.
    m_copy->setValue(value);
    refresh();
}

void CredentialField::setRevealed(bool revealed)
{
    m_revealed = revealed;
    refresh();
}

// Emptiness is tested first, so an empty secret shows the dash and not bullets that would suggest
// a stored key. A plain field ignores m_revealed.
QString CredentialField::displayedText() const
{
    if (m_value.isEmpty())
        return QStringLiteral("\u2014");
    if (m_kind == Kind::Secret && !m_revealed)
        return maskedText();
    return m_value;
}

void CredentialField::refresh()
{
    m_text->setText(displayedText());
    // Screen readers say "hidden" rather than reading out bullets.
    const bool masked = m_kind == Kind::Secret && !m_revealed && !m_value.isEmpty();
    m_text->setAccessibleDescription(masked ? QStringLiteral("hidden")
                                            : m_value.isEmpty() ? QStringLiteral("none") : m_value);
    if (!m_eye)
        return;
    // The one secret field is the API key.
    const QString action = m_revealed ? QStringLiteral("Hide API key") : QStringLiteral("Show API key");
    m_eye->setSymbol(m_revealed ? QStringLiteral("eye.slash") : QStringLiteral("eye"),
                     Palette::withAlpha(Qt::white, 0.85), 12, QFont::DemiBold);
    m_eye->setAccessibleName(action);
    setPlainToolTip(m_eye, action);
}
