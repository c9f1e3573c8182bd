// The simulator's settings in the editor: a small dialog over the core's
// Settings value, kept in the user's configuration folder (never beside a
// source) so that a choice holds for the next runs of the editor too.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "calculator/Settings.h"

class QSettings;

namespace hp9100 {

// The editor's own configuration file, hp9100-editor/hp9100-editor.ini in
// the user's configuration folder.
QSettings* NewEditorConfig(QObject* parent = nullptr);

// The settings as last kept; a value the core no longer takes is left at its default.
calc::Settings LoadRunSettings();
void SaveRunSettings(const calc::Settings& settings);

class RunSettingsDialog : public QDialog {
    Q_OBJECT

public:
    RunSettingsDialog(const calc::Settings& settings, QWidget* parent = nullptr);

    // The settings as the controls stand.
    calc::Settings settings() const;
    // Sets the control of setting `name` ("skip", "pause", ...) to `value`; false when none takes
    // it.
    bool SetValue(const QString& name, const QString& value);

private:
    std::vector<QWidget*> controls_;  // one per kSettingInfo entry
};

}  // namespace hp9100
