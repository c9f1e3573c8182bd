#include "window/EditorConfig.h"

#include <QStringList>
#include <vector>

#include "calculator/SettingsFile.h"
#include "window/OwnFiles.h"

namespace hp9100 {

namespace {

constexpr char kWindowSection[] = "window";
constexpr char kPanelShownKey[] = "calculatorPanel";
// The panel's speed choice is how the editor shows a run, not part of the
// calculator, so it is kept here with the panel; the switches and the wheel
// are the calculator's and go with its memory (CalculatorMemory.h).
constexpr char kSpeedKey[] = "speed";
constexpr char kFastest[] = "fastest";
constexpr char kCalculator[] = "calculator";

constexpr OwnFileWords kWords{"settings file",
                              "It was left as it is; the editor runs with its default settings, "
                              "and changes to them will not be kept in this session."};

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

QString ProblemsText(const QString& path, const std::vector<IniProblem>& problems) {
    QStringList lines{QStringLiteral("The settings file ") + Quoted(path) +
                      QStringLiteral(" keeps values the editor does not take; it uses the "
                                     "defaults instead:")};
    for (const IniProblem& problem : problems) {
        lines << QStringLiteral("[%1] %2=%3 (takes %4; %5 is used)")
                     .arg(Text(problem.section), Text(problem.key), Text(problem.value),
                          Text(problem.choices), Text(problem.used));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString EditorConfigPath() { return OwnFilePath(kEditorConfigName); }

EditorConfig::EditorConfig(QString path) : path_(std::move(path)) {}

void EditorConfig::Load() {
    document_ = {};
    runSettings_ = {};
    panelShown_ = false;
    calculatorSpeed_ = false;
    const std::optional<std::string> bytes = file_.Read(path_, calc::kSettingsFileKind, kWords);
    if (!bytes) return;
    // A settings file: its bytes read as one.
    document_ = *ParseIni(*bytes);
    calc::KeptSettings kept = calc::SettingsOf(document_);
    runSettings_ = kept.settings;
    // Keys the editor does not know (a later version's) are kept as they are.
    if (const std::optional<std::string> shown = document_.Value(kWindowSection, kPanelShownKey)) {
        // QSettings wrote the panel's state as these words.
        if (*shown == "true" || *shown == "false") {
            panelShown_ = *shown == "true";
        } else {
            kept.problems.push_back(
                {kWindowSection, kPanelShownKey, *shown, "true|false", "false"});
        }
    }
    if (const std::optional<std::string> speed = document_.Value(kWindowSection, kSpeedKey)) {
        if (*speed == kFastest || *speed == kCalculator) {
            calculatorSpeed_ = *speed == kCalculator;
        } else {
            kept.problems.push_back({kWindowSection, kSpeedKey, *speed,
                                     std::string(kFastest) + "|" + kCalculator, kFastest});
        }
    }
    // A value that is taken is used; the file keeps the other as it stands
    // until the user sets that value, so a later version's reading of it
    // survives a session of this one.
    if (!kept.problems.empty()) file_.readReport = ProblemsText(path_, kept.problems);
}

QString EditorConfig::SetRunSettings(const calc::Settings& settings) {
    runSettings_ = settings;
    calc::KeepSettings(document_, settings);
    return Save();
}

QString EditorConfig::SetPanelShown(bool shown) {
    panelShown_ = shown;
    static_cast<void>(document_.Set(kWindowSection, kPanelShownKey, shown ? "true" : "false"));
    return Save();
}

QString EditorConfig::SetCalculatorSpeed(bool calculatorSpeed) {
    calculatorSpeed_ = calculatorSpeed;
    static_cast<void>(
        document_.Set(kWindowSection, kSpeedKey, calculatorSpeed ? kCalculator : kFastest));
    return Save();
}

QString EditorConfig::TakeLoadReport() { return file_.TakeReadReport(); }

QString EditorConfig::Save() {
    return file_.Write(path_, IniBytes(document_), calc::kSettingsFileKind, kWords,
                       "Changes to the settings will not be kept.");
}

}  // namespace hp9100
