#pragma once

#include <Qt>

class QScrollArea;
class QString;
class QWidget;
class TopBarView;

// What every signed-in page is made of: its top bar over a scroll area that
// carries the page's content, with the shell's backdrop showing through both.
// The page makes its ToastOverlay after these, so the toast stays on top.
//
//   m_topBar = new TopBarView(context, u"Contacts"_s, std::nullopt, [this] { load(); }, this);
//   m_scroll = makePageScroll(this, u"contactsScroll"_s, buildContent(), Qt::ScrollBarAlwaysOff);
//   stackPage(this, m_topBar, m_scroll);
//   m_toast = new ToastOverlay(this);

// A frameless scroll area on `page` named `objectName` whose `content` follows
// its width; the viewport and the content draw no background of their own.
QScrollArea* makePageScroll(QWidget* page, const QString& objectName, QWidget* content,
                            Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAsNeeded,
                            Qt::ScrollBarPolicy vertical = Qt::ScrollBarAsNeeded);

// The page's layout: the top bar over the scroll area, edge to edge.
void stackPage(QWidget* page, TopBarView* topBar, QScrollArea* scroll);
