#include "import/Disassembler.h"

#include <algorithm>
#include <optional>
#include <set>

#include "SourcePlan.h"
#include "assembler/Assembler.h"
#include "assembler/StepAddress.h"
#include "import/ImageDecoding.h"
#include "text/TextHelpers.h"

namespace hp9100 {

namespace {

constexpr size_t kStatementColumn = 8;  // as the sample programs are laid out
constexpr size_t kCommentColumn = 28;

std::string StatementLine(const SourceStatement& statement) {
    std::string line = statement.label.empty() ? std::string() : statement.label + ":";
    if (line.size() >= kStatementColumn) line += ' ';
    line = PadRight(line, static_cast<int>(kStatementColumn)) + statement.text;
    if (statement.comment.empty()) return line;
    line = line.size() < kCommentColumn ? PadRight(line, static_cast<int>(kCommentColumn))
                                        : line + ' ';
    return line + statement.comment;
}

std::string OrgLine(int step) {
    return std::string(kStatementColumn, ' ') + "org " + StepAddressText(step);
}

struct Layout {
    std::vector<std::string> lines;
    // The step of a goto after a condition key that no prefix brings next
    // to its key in this layout; -1 when there is none.
    int stuckStep = -1;
};

// The source with an org wherever pass 1 must be told where a statement
// goes: after a gap, and before every pinned statement. Between orgs the
// statements run on, and the prefixes among them take the blank steps of
// the gap that follows. A goto right after a condition key gets one blank
// step before it, which the first prefix of the run takes.
Layout LayOut(const std::vector<std::string>& header,
              const std::vector<SourceStatement>& statements, const std::vector<bool>& pinned) {
    Layout layout{header};
    std::vector<std::string>& lines = layout.lines;
    if (!lines.empty() && !statements.empty()) lines.emplace_back();
    int nextStep = 0;  // where pass 1 puts the next statement
    int shift = 0;     // prefixes pass 2 will insert before it since the last org
    for (size_t i = 0; i < statements.size(); ++i) {
        const SourceStatement& statement = statements[i];
        if (statement.afterCondition && shift == 0 && layout.stuckStep < 0)
            layout.stuckStep = statement.first;
        if (pinned[i] || statement.first != nextStep + shift) {
            if (statement.first != nextStep) lines.push_back(OrgLine(statement.first));
            nextStep = statement.first;
            shift = 0;
        } else if (statement.afterCondition && shift > 0) {
            lines.push_back(OrgLine(++nextStep));
            --shift;
        }
        lines.push_back(StatementLine(statement));
        nextStep += statement.count - statement.prefixes;
        shift += statement.prefixes;
    }
    return layout;
}

// The statement that ends the last run of the "+" half: the first with a
// step in the "-" half, or the condition key of a branch that must stay
// beside it. -1 when there is none.
int BoundaryStatement(const std::vector<SourceStatement>& statements) {
    for (size_t i = 0; i < statements.size(); ++i) {
        if (statements[i].Last() < kHalfSteps) continue;
        return static_cast<int>(statements[i].followsCondition && i > 0 ? i - 1 : i);
    }
    return -1;
}

// Only the codes are compared, so the listing is not built.
bool Reproduces(const std::vector<std::string>& lines, const std::vector<int>& codes) {
    const std::optional<CodeList> codeList = AssembleCodeList(lines);
    if (!codeList || codeList->size() != codes.size()) return false;
    for (size_t i = 0; i < codes.size(); ++i)
        if (KeyCodeValue((*codeList)[i]) != codes[i]) return false;
    return true;
}

// Every prefix is one that pass 2 inserts where its branch stands. Pinning
// the statement that reaches into the "-" half keeps every statement in the
// same half from pass 1 on, so each branch needs its prefix exactly as the
// image shows it. Only a goto after a condition key may want a prefix
// before it that a gap took away; without gaps it keeps every prefix.
Layout LayOutInPlace(const ProgramImage& image, const std::vector<ImageUnit>& units) {
    Layout first;
    for (const Gaps gaps : {Gaps::Unreached, Gaps::None}) {
        const SourcePlan plan = PlanSource(image, units, gaps);
        std::vector<bool> pinned(plan.statements.size(), false);
        if (const int boundary = BoundaryStatement(plan.statements); boundary >= 0)
            pinned[static_cast<size_t>(boundary)] = true;
        Layout layout = LayOut(plan.header, plan.statements, pinned);
        if (layout.stuckStep < 0) return layout;
        if (gaps == Gaps::Unreached) first = std::move(layout);
    }
    return first;
}

// A stale prefix comes back only where the same shifts happen again: the
// runs must move as they moved in the program that made the image. The
// layouts tried, for each reading of the "0" runs: the statements run on
// over the middle of memory, or run on from one statement pinned at its
// step; the first that assembles back to the image wins. A pin where no
// prefix is pending, or a reading of the runs that finds no other gaps,
// gives a layout already tried: each is assembled once.
std::optional<std::vector<std::string>> LayOutBySearch(const ProgramImage& image,
                                                       const std::vector<ImageUnit>& units) {
    // Pins after the last stale branch change nothing of how it moved.
    int lastStale = 0;
    for (const ImageUnit& unit : units)
        if (unit.prefixKind == PrefixKind::Stale) lastStale = unit.first;
    std::set<std::vector<std::string>> tried;
    for (const Gaps gaps : {Gaps::Unreached, Gaps::Long, Gaps::None}) {
        const SourcePlan plan = PlanSource(image, units, gaps);
        const std::vector<SourceStatement>& statements = plan.statements;
        const std::vector<std::string>& header = plan.header;
        std::vector<bool> pinned(statements.size(), false);
        for (size_t j = 0; j <= statements.size(); ++j) {
            // j == 0: no pin; else statement j - 1 pinned.
            if (j > 0 &&
                (statements[j - 1].followsCondition || statements[j - 1].first > lastStale))
                continue;
            if (j > 0) pinned[j - 1] = true;
            Layout layout = LayOut(header, statements, pinned);
            if (layout.stuckStep < 0 && !tried.contains(layout.lines)) {
                if (Reproduces(layout.lines, image.codes)) return std::move(layout.lines);
                tried.insert(std::move(layout.lines));
            }
            if (j > 0) pinned[j - 1] = false;
        }
    }
    return std::nullopt;
}

// A stale prefix needs its branch to stand in the "+" half when pass 2
// first meets it, pulled down by the prefixes before it. With too few of
// them no layout gives it back.
bool CanBeStale(const std::vector<ImageUnit>& units, const ImageUnit& branch) {
    int prefixesBefore = 0;
    for (const ImageUnit& unit : units)
        if (unit.form == UnitForm::Branch && unit.prefix >= 0 && unit.first < branch.first)
            ++prefixesBefore;
    return branch.Last() - 1 - prefixesBefore < kHalfSteps;
}

// Gives up on the stale prefixes that `keep` refuses: a branch after a
// condition key keeps its codes as plain keys; a goto gives a diagnostic.
void DropStale(std::vector<ImageUnit>& units, std::vector<Diagnostic>& diagnostics,
               bool (*keep)(const std::vector<ImageUnit>&, const ImageUnit&)) {
    for (size_t i = units.size(); i-- > 0;) {
        if (units[i].prefixKind != PrefixKind::Stale || keep(units, units[i])) continue;
        if (units[i].conditional)
            SpellOutBranch(units, i);
        else
            diagnostics.insert(
                diagnostics.begin(),
                ImportDiagnostic(DiagnosticCode::ImportPrefixUnreproducible, units[i].prefix));
    }
}

}  // namespace

ImportResult DisassembleProgram(const ProgramImage& image) {
    DecodedImage decoded = DecodeImage(image);
    if (!decoded.diagnostics.empty()) return {{}, std::move(decoded.diagnostics)};
    std::vector<ImageUnit>& units = decoded.units;

    ImportResult failed;
    DropStale(units, failed.diagnostics, CanBeStale);
    if (!failed.ok()) return failed;
    const bool stale = std::any_of(units.begin(), units.end(), [](const ImageUnit& unit) {
        return unit.prefixKind == PrefixKind::Stale;
    });
    if (stale) {
        if (auto lines = LayOutBySearch(image, units)) return {std::move(*lines), {}};
        // No layout gives the image back as it stands.
        DropStale(units, failed.diagnostics,
                  [](const std::vector<ImageUnit>&, const ImageUnit&) { return false; });
        if (!failed.ok()) return failed;
    }
    Layout layout = LayOutInPlace(image, units);
    if (layout.stuckStep >= 0) {
        failed.diagnostics.push_back(
            ImportDiagnostic(DiagnosticCode::ImportGotoAfterCondition, layout.stuckStep));
        return failed;
    }
    return {std::move(layout.lines), {}};
}

}  // namespace hp9100
