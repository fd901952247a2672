/*
 * Assembles a window-modal sheet as one column: header, scrolling body and a footer made on the
 * first call of footer(). Both constructors go through build(), which creates the layouts and the
 * scroll area that the other methods rely on. It also attaches a SheetFit with wantedSize() as its
 * callback, so the size is worked out from the current content, parent window and footer rather
 * than stored.
 */
#include "ui/kit/SheetDialog.h"

#include "ui/kit/SheetFit.h"
#include "ui/kit/SheetFooterBar.h"
#include "ui/kit/SheetHeader.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

SheetDialog::SheetDialog(const QString& title, const QString& subtitle, const QString& systemImage,
                         const QList<QColor>& colors, QWidget* parent)
    : QDialog(parent)
{
    build(new SheetHeader(title, subtitle, systemImage, colors, this));
}

SheetDialog::SheetDialog(SheetHeader* header, QWidget* parent)
    : QDialog(parent)
{
    build(header);
}

void SheetDialog::build(SheetHeader* header)
{
    setWindowTitle(header->title());
    // The sheet deletes itself once closed, so it must be made with new, and a plain pointer to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setAutoFillBackground(true);
    QPalette light = palette();
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    setPalette(light);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    m_header = header;
    // A header built by the caller may have another parent or none; from here on the sheet owns
    // it.
    header->setParent(this);
    connect(m_header, &SheetHeader::closeRequested, this, &QDialog::reject);
    m_column->addWidget(m_header);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sheetScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Not a control: Tab goes to what it holds, and keys it does not use still
    // scroll it. Focusable, readers would meet a nameless filler.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(24, 20, 24, 24);
    m_body->setSpacing(16);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The stretch gives spare height to the body, not to the header or footer.
    m_column->addWidget(m_scroll, 1);

    SheetFit::attach(this, [this] { return wantedSize(); })->watch(content);
}

QHBoxLayout* SheetDialog::footer()
{
    // Later calls return the same row, so callers can add buttons in several steps. The bar is
    // appended to the column and so lands below the body.
    if (!m_footer) {
        m_footerBar = new SheetFooterBar(this);
        m_footerBar->setObjectName(QStringLiteral("sheetFooter"));
        m_footer = new QHBoxLayout(m_footerBar);
        m_footer->setContentsMargins(24, 14, 24, 16);
        m_footer->setSpacing(10);
        m_column->addWidget(m_footerBar);
    }
    return m_footer;
}

void SheetDialog::setDesignedSize(QSize size, Growth growth)
{
    m_designed = size;
    m_growth = growth;
    // Both fields are stored first, because wantedSize() reads them.
    if (SheetFit* fitting = SheetFit::of(this))
        fitting->fit();
}

QSize SheetDialog::wantedSize() const
{
    int width = m_designed.width();
    if (m_growth == Growth::fixed)
        return m_designed;
    // Leaves a margin on both sides of the parent's window but does not shrink below
    // SheetFit::smallest. The outer min still lets a designed width smaller than that win.
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        width = std::min(width, std::max(SheetFit::smallest.width(), window->width() - 2 * SheetFit::margin));
    const QWidget* content = m_scroll->widget();
    const QLayout* layout = content->layout();
    // Wrapped text grows taller as the sheet narrows, so the height is asked for at the width just
    // computed.
    const int contentHeight = layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                                    : content->sizeHint().height();
    int height = m_header->sizeHint().height() + contentHeight;
    // isHidden() rather than isVisible(): before the sheet is shown its footer is not visible yet,
    // but its height must count.
    if (m_footerBar && !m_footerBar->isHidden())
        height += m_footerBar->sizeHint().height();
    // The designed height is a minimum here. With 400 designed, parts of 60 + 500 + 50 give 610,
    // while 60 + 200 + 50 give 400.
    return {width, std::max(height, m_designed.height())};
}

void SheetDialog::scrollIntoView(QWidget* widget)
{
    SheetFit::reveal(m_scroll, widget);
}

void SheetDialog::present()
{
    // Returns at once, unlike exec(); the outcome comes through the dialog's signals.
    open();
}

void SheetDialog::keyPressEvent(QKeyEvent* event)
{
    // Return belongs to the sheet's own default action (a PrimaryActionButton
    // takes it); QDialog would otherwise press the first push button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
