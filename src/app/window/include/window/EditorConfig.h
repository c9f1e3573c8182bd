// The editor's settings file "hp9100-editor.ini" beside the recent-files
// store: the calculator's settings, whether the calculator panel is shown
// and the speed a program runs at, kept from one session to the next. It is one of the editor's own
// files (OwnFile.h): a file in its place that is no settings file is left
// as it is for the whole session, and the editor runs with its defaults.
#pragma once

#include <QString>
#include <string>

#include "calculator/Settings.h"
#include "text/IniText.h"
#include "window/OwnFiles.h"

namespace hp9100 {

inline constexpr char kEditorConfigName[] = "hp9100-editor.ini";

// The settings file's path in the user's configuration folder; empty when
// the system names no such folder.
QString EditorConfigPath();

class EditorConfig {
public:
    // The settings file at `path`; an empty path keeps nothing.
    explicit EditorConfig(QString path);

    // Reads the file: what it keeps, and the defaults for the rest.
    void Load();
    const calc::Settings& RunSettings() const { return runSettings_; }
    bool PanelShown() const { return panelShown_; }
    // True when programs run at the calculator's own speed, false as fast as they go.
    bool CalculatorSpeed() const { return calculatorSpeed_; }

    // Keep the value in the file. Each gives what the user is to be told, or
    // nothing: that the file was left alone, or that it could not be
    // written, each once a session.
    QString SetRunSettings(const calc::Settings& settings);
    QString SetPanelShown(bool shown);
    QString SetCalculatorSpeed(bool calculatorSpeed);

    // What the user is to be told about the file after Load, once; empty
    // when it read as it should.
    QString TakeLoadReport();

private:
    QString Save();

    QString path_;
    IniDocument document_;
    calc::Settings runSettings_;
    bool panelShown_ = false;
    bool calculatorSpeed_ = false;
    KeptOwnFile file_;  // with what Load has to tell
};

}  // namespace hp9100
