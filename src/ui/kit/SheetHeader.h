#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class IconButton;
class PlainLabel;

// The title bar of a sheet: symbol tile, title and subtitle, and a close
// button that also answers the Escape key anywhere in the sheet.
class SheetHeader : public QWidget
{
    Q_OBJECT
public:
    SheetHeader(const QString& title, const QString& subtitle, const QString& systemImage,
                const QList<QColor>& colors, QWidget* parent = nullptr);
    // A header whose tile and whose line under the title are the caller's
    // own widgets (the header takes them over).
    SheetHeader(QWidget* tile, const QString& title, QWidget* belowTitle, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    // A header built with a subtitle line: changes its text (a count that
    // arrives after the sheet opened).
    void setSubtitle(const QString& subtitle);
    IconButton* closeButton() const { return m_close; }

signals:
    // The close button or Escape (the sheet's onClose).
    void closeRequested();

private:
    void build(QWidget* tile, const QMargins& tileShadow, QWidget* belowTitle);

    PlainLabel* m_title = nullptr;
    PlainLabel* m_subtitle = nullptr;
    IconButton* m_close = nullptr;
};
