// The list box of the instruction palette: a sorted list that reports a
// double click after it has selected the entry under the pointer.
#pragma once

#include <QListWidget>

class PaletteListBox : public QListWidget {
    Q_OBJECT

public:
    explicit PaletteListBox(QWidget* parent = nullptr);

    // Adds an entry; the list keeps itself in alphabetical order, ignoring case.
    void AddEntry(const QString& text);

signals:
    // A left double click anywhere in the list, entry or not.
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
