/*
 * Shows code in a text box that is exactly as tall as its content, so the surrounding page scrolls
 * vertically and the box only sideways. New text, a resize and a change in the horizontal scroll
 * range all lead to fitHeight(), which takes the height from sizeHint() and fixes it. The secret
 * flag set along with the code only matters later, when a selection is turned into clipboard data.
 */
#include "pages/integrations/CodeView.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ThinScrollBar.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

namespace {
constexpr int padding = 16;
const QColor codeText(0xE2, 0xE8, 0xF0);
} // namespace

CodeView::CodeView(qreal points, int trailingRoom, QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFrameShape(QFrame::NoFrame);
    // The fixed height always follows the text, so a vertical bar has nothing to scroll.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The kit's slim bar on the dark panel, not the platform's light grey one.
    makeThinScrollBar(horizontalScrollBar(), ThinScrollBarTone::dark);
    setFont(monospacedFont(points));
    // Four spaces per tab, measured in the font set just before; a later font change would need
    // this computed again.
    setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * 4);
    document()->setDocumentMargin(padding);
    // Room on the right for a copy button floating over the code.
    setViewportMargins(0, 0, trailingRoom, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Window, Qt::transparent);
    p.setColor(QPalette::Text, codeText);
    p.setColor(QPalette::Highlight, QColor(0x4F, 0x46, 0xE5));
    p.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(p);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // Long lines can make the sideways bar appear or vanish without a resize of the widget, and
    // that changes the height needed.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &CodeView::fitHeight);
}

void CodeView::setCode(const QString& code, bool secret)
{
    // Stored before the early return, so the same text can still change between secret and not
    // secret. Skipping equal text keeps the reader's selection and scroll position.
    m_secret = secret;
    if (code == toPlainText())
        return;
    setPlainText(code);
    fitHeight();
}

// Qt calls this for copying and for dragging a selection, so both carry the hint.
QMimeData* CodeView::createMimeDataFromSelection() const
{
    QMimeData* data = QPlainTextEdit::createMimeDataFromSelection();
    if (data && m_secret)
        data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    return data;
}

// Adds up the block heights and rounds once at the end: blocks totalling 52.5 pixels give 53, plus
// 16 above and below, so 85.
int CodeView::textHeight() const
{
    qreal lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += blockBoundingRect(block).height();
    return int(std::ceil(lines)) + 2 * padding;
}

QSize CodeView::sizeHint() const
{
    int height = textHeight();
    // The sideways scroll bar takes room below the text when lines are cut.
    if (horizontalScrollBar()->maximum() > 0)
        height += horizontalScrollBar()->sizeHint().height();
    return QSize(QPlainTextEdit::sizeHint().width(), height);
}

// The height equals the hint so a layout cannot squeeze lines away, while the small width lets the
// panel shrink and scroll.
QSize CodeView::minimumSizeHint() const
{
    return QSize(80, sizeHint().height());
}

void CodeView::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void CodeView::fitHeight()
{
    const int height = sizeHint().height();
    // setFixedHeight() triggers resizeEvent(), which calls back here. The second pass finds the
    // height already right and stops, so this test is what ends the recursion.
    if (height != this->height()) {
        setFixedHeight(height);
        updateGeometry();
    }
}
