#include "shell/PageScaffold.h"

#include "shell/TopBarView.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea* makePageScroll(QWidget* page, const QString& objectName, QWidget* content,
                            Qt::ScrollBarPolicy horizontal, Qt::ScrollBarPolicy vertical)
{
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    // Not a control: Tab goes to what it holds, and keys it does not use still
    // scroll it. Focusable, readers would meet a nameless filler.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(horizontal);
    scroll->setVerticalScrollBarPolicy(vertical);
    scroll->setWidget(content);
    // The shell's backdrop shows through the page.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

void stackPage(QWidget* page, TopBarView* topBar, QScrollArea* scroll)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar);
    column->addWidget(scroll, 1);
}
