/*
 * Wraps a code view and its copy button in a rounded dark panel. Whether a title was given at
 * construction fixes the layout for good: the button is either laid out in the title bar or placed
 * by hand at each resize. setCode() is the one way in for the text and feeds both the view and the
 * button.
 */
#include "pages/integrations/CodeBlock.h"

#include "pages/integrations/CodeView.h"
#include "pages/integrations/LightCopyButton.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
const QColor titledGround(0x0F, 0x11, 0x17);
const QColor plainGround(0x0F, 0x17, 0x2A);
constexpr int floatingInset = 10;
constexpr int floatingRoom = 36;

QFont titleFont()
{
    QFont font = uiFont(10, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}
} // namespace

// The title (upper-cased) and the copy button, over a hairline.
class CodeBlock::TitleBar : public QWidget
{
public:
    TitleBar(const QString& title, LightCopyButton* copy, QWidget* parent) : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 7, 14, 7);
        row->setSpacing(8);
        label = new PlainLabel(title.toUpper(), titleFont(), Palette::slate500, this);
        label->setObjectName(QStringLiteral("codeTitle"));
        row->addWidget(label);
        row->addStretch(1);
        // Adding the button to this layout also makes the bar its parent, in place of the code
        // block.
        row->addWidget(copy);
    }

    PlainLabel* label;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(0, height() - 1, width(), 1), Palette::withAlpha(Qt::white, 0.1));
    }
};

CodeBlock::CodeBlock(const QString& code, bool compact, const std::optional<QString>& title, QWidget* parent)
    : QWidget(parent), m_title(title)
{
    // The view keeps room for the button only when it floats; under a title bar it needs none.
    m_view = new CodeView(compact ? 11.5 : 12, title ? 0 : floatingRoom, this);
    m_view->setObjectName(QStringLiteral("codeView"));
    m_view->setAccessibleName(title ? *title + QStringLiteral(" code") : QStringLiteral("Code"));
    m_copy = new LightCopyButton(QString(), QStringLiteral("code"), this);
    m_copy->setObjectName(QStringLiteral("codeCopyButton"));
    connect(m_copy, &QAbstractButton::clicked, this, &CodeBlock::copied);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (title) {
        m_titleBar = new TitleBar(*title, m_copy, this);
        column->addWidget(m_titleBar);
    }
    column->addWidget(m_view);
    // Keeps the floating button above the view, which fills the whole panel and would otherwise
    // cover it.
    m_copy->raise();
    setCode(code);
}

QString CodeBlock::code() const
{
    return m_view->toPlainText();
}

void CodeBlock::setCode(const QString& code, bool secret)
{
    // View and button get the same text and flag together, so what is copied matches what is
    // shown.
    m_view->setCode(code, secret);
    m_copy->setValue(code);
    m_copy->setSecret(secret);
}

void CodeBlock::setTitle(const QString& title)
{
    // A block built without a title ignores this, and title() stays empty.
    if (!m_titleBar)
        return;
    m_title = title;
    m_titleBar->label->setText(title.toUpper());
    m_view->setAccessibleName(title + QStringLiteral(" code"));
}

void CodeBlock::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_titleBar)
        m_copy->move(width() - floatingInset - m_copy->width(), floatingInset);
}

void CodeBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, m_titleBar ? titledGround : plainGround);
}
