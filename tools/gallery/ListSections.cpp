// Gallery section of the list pieces: search field, rows menu, card table,
// pager, empty-state panel.

#include "GallerySections.h"

#include "GalleryPage.h"

#include "ui/blocks/CardTableView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageSizePicker.h"
#include "ui/blocks/PagerBar.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SearchField.h"

#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

// Every value here is a fixed sample and nothing is connected: typing in a search field or turning
// a pager does not change the table.
void addListSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Lists: search, rows menu, table, pager, empty state"));

    auto* header = new QHBoxLayout;
    header->addStretch(1);
    auto* search = new SearchField(QStringLiteral("Search ref ID, phone, sender…"));
    search->setText(QStringLiteral("0771"));
    header->addWidget(search);
    header->addWidget(new SearchField(QStringLiteral("Search name, username, email…"), 220, Qt::white));
    header->addWidget(new PageSizePicker({20, 50, 100, 200}, 20));
    section->addLayout(header);

    // The page's content widget is the model's parent and so deletes it. The model starts with no
    // rows; appendRow() below adds four.
    auto* model = new QStandardItemModel(0, 4, page.content());
    model->setHorizontalHeaderLabels({QStringLiteral("Ref ID"), QStringLiteral("Phone"), QStringLiteral("Cost"),
                                      QStringLiteral("Sent At")});
    for (int i = 0; i < 4; ++i) {
        // i runs from 0 to 3, so the references go from PX-2026-12-100-8F3A to
        // PX-2026-12-103-8F3A, the phones from 0771234560 and the times from 10:20.
        auto* reference = new QStandardItem(QStringLiteral("PX-2026-12-%1-8F3A").arg(100 + i));
        reference->setData(uiFont(13, QFont::DemiBold), Qt::FontRole);
        reference->setData(QBrush(Palette::indigo600), Qt::ForegroundRole);
        // The look of a reference travels with its item as role data; the elide mode is stored as
        // a plain int.
        reference->setData(int(Qt::ElideMiddle), CardTableView::ElideModeRole);
        model->appendRow({reference, new QStandardItem(QStringLiteral("077123456%1").arg(i)),
                          new QStandardItem(QStringLiteral("0.85")),
                          new QStandardItem(QStringLiteral("16 Dec 2026, 10:2%1").arg(i))});
    }
    auto* table = new CardTableView;
    table->setModel(model);
    // One entry per model column, in the order of the header labels, so a new column needs an
    // entry here too. Cost is the trailing one.
    table->setColumns({{150, Qt::AlignLeading}, {120, Qt::AlignLeading}, {80, Qt::AlignTrailing}, {0, Qt::AlignLeading}});
    table->setRowToolTip(QStringLiteral("Show message details"));
    section->addWidget(table);

    auto* symbolPager = new PagerBar({.firstAndLast = true});
    symbolPager->setPage(1, 3);
    // Agrees with setPage(1, 3) above: 57 messages at 20 a page fill three pages, 20 + 20 + 17.
    symbolPager->setSummary(PagerBar::showingText(57, 1, 20));
    section->addWidget(symbolPager);
    // The second pager shows the other button style, on a page with neighbours on both sides.
    auto* textPager = new PagerBar({.textButtons = true});
    textPager->setPage(2, 5);
    section->addWidget(textPager);

    section->addWidget(new ContentUnavailablePanel(QStringLiteral("tray"), QStringLiteral("No matching messages"),
                                                   QStringLiteral("Try a different search, status or period.")));
}
