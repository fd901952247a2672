/*
 * Shows one of two child looks, depending on whether a file is attached, with an error line below.
 * The chooser and a drop both end in accept(), which loads the file and writes the outcome through
 * setFile() and setError(). Those setters ignore an equal value; otherwise they store it, call
 * refresh() to bring the children up to date and then emit their signal. The looks hold no
 * attachment state: the empty one asks the zone while painting, and the filled one is written to
 * by refresh().
 */
#include "ui/kit/FileDropZone.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PickedFileLoading.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ToolTips.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The dashed area shown while no file is attached; a click opens the chooser.
class FileDropZone::EmptyLook : public QAbstractButton
{
public:
    EmptyLook(const QString& title, const QString& hint, const QColor& accent, FileDropZone* zone)
        : QAbstractButton(zone), m_zone(zone), m_accent(accent)
    {
        setObjectName(QStringLiteral("fileDropZoneEmpty"));
        setAccessibleName(title);
        setAccessibleDescription(hint);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 22, 0, 22);
        column->setSpacing(8);
        auto* symbol = new SymbolLabel(QStringLiteral("arrow.up.doc.fill"), accent, 26, QFont::Normal, this);
        auto* titleLabel = new PlainLabel(title, uiFont(13, QFont::DemiBold), Palette::slate800, this);
        auto* hintLabel = new PlainLabel(hint, uiFont(11), Palette::slate400, this);
        titleLabel->setAlignment(Qt::AlignCenter);
        hintLabel->setAlignment(Qt::AlignCenter);
        titleLabel->setWordWrap(true);
        hintLabel->setWordWrap(true);
        // The labels cover much of the button, so mouse events have to pass through them for a
        // click on the text or symbol to reach it.
        for (QWidget* w : {static_cast<QWidget*>(symbol), static_cast<QWidget*>(titleLabel),
                           static_cast<QWidget*>(hintLabel)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(symbol, 0, Qt::AlignHCenter);
        column->addWidget(titleLabel);
        column->addWidget(hintLabel);
    }

    // The vertical policy is Fixed, so this hint sets the height: margins and gaps alone give 22 +
    // 8 + 8 + 22 = 60, and the symbol and the two texts come on top.
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = 1.5;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 14, 14);
        // Read from the zone at each paint, so whoever changes the targeted flag or the error must
        // also call update() on this widget.
        const bool targeted = m_zone->isTargeted();
        painter.fillPath(shape, targeted ? Palette::withAlpha(m_accent, 0.08f) : QColor(0xF8, 0xFA, 0xFC));
        const bool refused = m_zone->error().has_value();
        // An error outranks a drag: while both hold, the outline stays red and only the fill takes
        // the accent. Without an error the outline is the accent during a drag and slate
        // otherwise.
        QPen pen(targeted && !refused ? m_accent : FieldChrome::borderColor(refused, false), border);
        // The dash pattern is in units of the pen width: 6 on, 4 off.
        pen.setDashPattern({6 / border, 4 / border});
        painter.strokePath(shape, pen);
        // This button paints itself entirely, so keyboard focus would be invisible without this
        // extra line.
        if (hasFocus())
            painter.strokePath(shape, QPen(Palette::withAlpha(Palette::blue400, 0.6f), 1));
    }

private:
    FileDropZone* m_zone;
    QColor m_accent;
};

// The row shown while a file is attached.
class FileDropZone::FilledLook : public QWidget
{
public:
    FilledLook(const QColor& accent, FileDropZone* zone) : QWidget(zone), m_accent(accent)
    {
        setObjectName(QStringLiteral("fileDropZoneFilled"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);

        icon = new SymbolLabel(QStringLiteral("photo.fill"), accent, 18, QFont::Normal, this);
        icon->setFrameSize(QSizeF(42, 42));
        row->addWidget(icon, 0, Qt::AlignVCenter);

        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        name = new ElidedLabel(QString(), uiFont(13, QFont::DemiBold), Palette::slate900, Qt::ElideMiddle, this);
        name->setObjectName(QStringLiteral("fileDropZoneName"));
        // Ignored drops the name's width from the layout's demands, so a long file name is elided
        // in the middle instead of widening the form.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        size = new PlainLabel(QString(), uiFont(11), Palette::slate500, this);
        size->setObjectName(QStringLiteral("fileDropZoneSize"));
        texts->addWidget(name);
        texts->addWidget(size);
        row->addLayout(texts, 1);

        replace = new QPushButton(QStringLiteral("Replace"), this);
        replace->setObjectName(QStringLiteral("fileDropZoneReplace"));
        replace->setAccessibleName(QStringLiteral("Replace"));
        replace->setCursor(Qt::PointingHandCursor);
        remove = new QPushButton(this);
        remove->setObjectName(QStringLiteral("fileDropZoneRemove"));
        remove->setIcon(symbolIcon(u"trash", Palette::slate800, 13));
        remove->setAccessibleName(QStringLiteral("Remove file"));
        setPlainToolTip(remove, QStringLiteral("Remove file"));
        remove->setCursor(Qt::PointingHandCursor);
        for (QPushButton* button : {replace, remove}) {
            // In a dialog, push buttons are auto-default, and Enter pressed elsewhere in the form
            // could then trigger Replace or Remove.
            button->setAutoDefault(false);
            button->setFont(uiFont(13));
            row->addWidget(button, 0, Qt::AlignVCenter);
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(shape, QColor(0xF0, 0xFD, 0xF4));
        painter.strokePath(shape, QPen(QColor(0x86, 0xEF, 0xAC), 1));
        // The icon's tile.
        QPainterPath tile;
        // Taken from the icon's current geometry, so it follows the layout. A parent paints before
        // its children, which puts the tile beneath the symbol.
        tile.addRoundedRect(QRectF(icon->geometry()), 12, 12);
        painter.fillPath(tile, Palette::withAlpha(m_accent, 0.12f));
    }

    QColor m_accent;
    SymbolLabel* icon;
    ElidedLabel* name;
    PlainLabel* size;
    QPushButton* replace;
    QPushButton* remove;
};

FileDropZone::FileDropZone(const QString& title, const QString& hint, const QStringList& allowedExtensions,
                           qint64 maxBytes, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_allowed(allowedExtensions), m_maxBytes(maxBytes)
{
    setObjectName(QStringLiteral("fileDropZone"));
    setAcceptDrops(true);

    m_empty = new EmptyLook(title, hint, accent, this);
    m_filled = new FilledLook(accent, this);
    m_empty->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_filled->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_errorLine = new FieldError(QString(), FieldError::defaultTint, this);
    m_errorLine->setObjectName(QStringLiteral("fileDropZoneError"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // One look at a time; the hidden one takes no room.
    column->addWidget(m_empty);
    column->addWidget(m_filled);
    column->addWidget(m_errorLine);

    connect(m_empty, &QAbstractButton::clicked, this, &FileDropZone::chooseFile);
    connect(m_filled->replace, &QPushButton::clicked, this, &FileDropZone::chooseFile);
    // Removing clears the file but not the error, so a message from an earlier refusal stays
    // visible.
    connect(m_filled->remove, &QPushButton::clicked, this, [this] { setFile(std::nullopt); });
    // Sets the first visibility: without it both looks and the empty error line would show
    // together.
    refresh();
}

// Replaces the attachment, or removes it when given nullopt. The size and type rules are not
// applied here, only in load(), so a caller can attach a file that did not come through the
// chooser.
void FileDropZone::setFile(const std::optional<PickedFile>& file)
{
    // Attaching an equal file again emits nothing, so a form that writes its value back from a
    // fileChanged handler does not loop.
    if (file == m_file)
        return;
    m_file = file;
    // Runs before the signal, so handlers find the zone already showing the new state.
    refresh();
    emit fileChanged();
}

void FileDropZone::setError(const std::optional<QString>& error)
{
    if (error == m_error)
        return;
    m_error = error;
    refresh();
    emit errorChanged();
}

std::expected<PickedFile, PickError> FileDropZone::load(const QUrl& location) const
{
    return loadPickedFile(location, m_allowed, m_maxBytes);
}

// Runs in the caller's turn, reading included, so the outcome is in place when it returns.
void FileDropZone::accept(const QUrl& location)
{
    const auto result = load(location);
    if (!result) {
        // The attached file is untouched, so a refused replacement leaves the filled look in place
        // with the error beneath it.
        setError(result.error().errorDescription());
        return;
    }
    // Handlers of fileChanged run while an earlier error is still set; errorChanged follows only
    // if there was one to clear.
    setFile(*result);
    setError(std::nullopt);
}

QString FileDropZone::chooserFilter() const
{
    // Built from the same list that load() checks against, so the chooser and the check start from
    // one set of extensions.
    return fileChooserFilter(m_allowed);
}

void FileDropZone::chooseFile()
{
    // Events are still delivered while the dialog is open, so a second request can arrive then; it
    // is dropped.
    if (m_importing)
        return;
    m_importing = true;
    // Becomes null if the zone is destroyed during the dialog, in which case no member may be
    // touched afterwards, not even m_importing.
    QPointer<FileDropZone> self(this);
    const QString path = FileDialogs::getOpenFileName(this, QStringLiteral("Choose a file"), chooserFilter());
    // The dialog runs its own event loop; the form may have closed meanwhile.
    if (!self)
        return;
    // Cleared before accept(), so handlers of its signals already see the import as finished and
    // may open the chooser again.
    m_importing = false;
    // An empty path means the dialog was cancelled: both the file and the error stay as they were.
    if (!path.isEmpty())
        accept(QUrl::fromLocalFile(path));
}

// Derives the children's whole state from m_file and m_error, so it can be called at any time and
// in any order of changes. It emits nothing.
void FileDropZone::refresh()
{
    if (m_file) {
        // Anything other than a PDF gets the photo symbol.
        const bool pdf = m_file->mimeType == QLatin1String("application/pdf");
        m_filled->icon->setSymbol(pdf ? QStringLiteral("doc.richtext.fill") : QStringLiteral("photo.fill"));
        m_filled->name->setText(m_file->name);
        // The size comes from the bytes held in memory, not from the file on disk, which may have
        // changed since it was read.
        m_filled->size->setText(formatByteCount(m_file->data.size()));
    }
    m_filled->setVisible(m_file.has_value());
    m_empty->setVisible(!m_file.has_value());
    m_errorLine->setVisible(m_error.has_value());
    m_errorLine->setText(m_error.value_or(QString()));
    // The dashed outline depends on the error, and a change of error alone would not otherwise
    // repaint this look.
    m_empty->update();
}

void FileDropZone::setTargeted(bool targeted)
{
    if (targeted == m_targeted)
        return;
    m_targeted = targeted;
    // Only the empty look shows the drag; a file dragged over the filled row is accepted too, but
    // without a highlight.
    m_empty->update();
}

void FileDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the presence of URLs is checked at this point. Extension, size and readability are
    // judged after the drop, where a refusal can be explained in the error line.
    if (event->mimeData()->hasUrls()) {
        setTargeted(true);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void FileDropZone::dragLeaveEvent(QDragLeaveEvent* event)
{
    setTargeted(false);
    QWidget::dragLeaveEvent(event);
}

void FileDropZone::dropEvent(QDropEvent* event)
{
    // A drop ends the drag without a leave event, so the highlight has to be cleared here as well,
    // before the file is read.
    setTargeted(false);
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) {
        event->ignore();
        return;
    }
    // Only the first item counts; the drop is handled even when it is refused.
    accept(urls.first());
    event->acceptProposedAction();
}
