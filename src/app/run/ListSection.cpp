#include "run/ListSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hp9100 {

void LayOutListSection(QWidget* section, const QString& title,
                       const std::vector<QPushButton*>& buttons, QPlainTextEdit* list, int lines) {
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(title, section), 1);
    for (QPushButton* button : buttons) {
        button->setParent(section);
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    column->addLayout(row);
    list->setParent(section);
    list->setReadOnly(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setMinimumHeight(lines * list->fontMetrics().lineSpacing() + 8);
    column->addWidget(list, 1);
}

}  // namespace hp9100
