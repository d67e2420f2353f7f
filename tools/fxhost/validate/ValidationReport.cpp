/*
 * Renders a run's check records as lines of text or one JSON document, and turns a single record
 * into one JSON line and back. Both full forms walk the records in the order added, adding up
 * figures through totals and verdicts through count. The seed line rebuilds the command that
 * replays the run, quoting the plug-in path and check names through shellWord. recordJson and
 * parseRecord are a pair: every field one writes, the other requires, so a line missing any field
 * is rejected.
 */
#include "ValidationReport.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

// Any verdict other than pass or fail is named skip.
const char* verdictName(CheckOutcome::Verdict verdict)
{
    switch (verdict) {
    case CheckOutcome::Verdict::pass: return "pass";
    case CheckOutcome::Verdict::fail: return "fail";
    default: return "skip";
    }
}

// The inverse of verdictName over the three verdicts; an unknown name leaves verdict untouched and
// returns false.
bool verdictOf(const std::string& name, CheckOutcome::Verdict& verdict)
{
    for (const auto v : {CheckOutcome::Verdict::pass, CheckOutcome::Verdict::fail, CheckOutcome::Verdict::skip}) {
        if (name == verdictName(v)) {
            verdict = v;
            return true;
        }
    }
    return false;
}

// Formats with the given number of decimals: fixed(1.234, 2) gives "1.23". snprintf cuts off text
// beyond 47 characters.
std::string fixed(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A path as a shell would take it back: quoted where it holds anything unusual.
std::string shellWord(const std::string& word)
{
    // A non-empty word made only of these characters goes out unquoted; anything else, the empty
    // word included, is wrapped in single quotes.
    if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                "-_./:+=,@") == std::string::npos)
        return word;
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

int ValidationReport::count(CheckOutcome::Verdict verdict) const
{
    int n = 0;
    for (const CheckRecord& record : records_)
        n += record.outcome.verdict == verdict ? 1 : 0;
    return n;
}

CheckFigures ValidationReport::totals() const
{
    CheckFigures sum;
    for (const CheckRecord& record : records_) {
        const CheckFigures& f = record.outcome.figures;
        sum.callsFuzzed += f.callsFuzzed;
        sum.blocksProcessed += f.blocksProcessed;
        sum.combinations += f.combinations;
        // The total starts at -1 and only grows, so it stays -1 (not measured) unless some check
        // measured a ratio, and then it is the largest one.
        if (f.worstSilenceRatio > sum.worstSilenceRatio)
            sum.worstSilenceRatio = f.worstSilenceRatio;
    }
    return sum;
}

std::string ValidationReport::seedLine() const
{
    std::string command = "fxhost validate " + shellWord(plugin_) + " --seed " + std::to_string(seed_) +
                          " --strictness " + std::to_string(strictness_);
    // Each selected check is repeated on the command, so the replay runs the same subset.
    for (const std::string& check : checks_)
        command += " --check " + shellWord(check);
    return "seed " + std::to_string(seed_) + " (" + command + " replays this run)";
}

std::string ValidationReport::line(const CheckRecord& record)
{
    const CheckOutcome& o = record.outcome;
    std::string text = std::string(verdictName(o.verdict)) + "  " + record.name + ": ";
    // A failure or a skip says why; the JSON document keeps the figure too.
    return text + (o.verdict == CheckOutcome::Verdict::pass ? o.figure : o.problem);
}

std::string ValidationReport::figuresLine() const
{
    const CheckFigures t = totals();
    std::string text = "figures: " + std::to_string(t.callsFuzzed) + " calls fuzzed, " +
                       std::to_string(t.blocksProcessed) + " blocks processed, " + std::to_string(t.combinations) +
                       " rate/block combinations, ";
    // A negative total means no check timed silence.
    text += t.worstSilenceRatio >= 0.0 ? "the slowest window of silence " + fixed(t.worstSilenceRatio, 2) +
                                             "x the median"
                                       : "silence not timed";
    return text + ", " + fixed(seconds_, 1) + " s";
}

std::string ValidationReport::summaryLine() const
{
    const int skipped = count(CheckOutcome::Verdict::skip);
    // The skipped count is added only when there is at least one.
    return std::to_string(count(CheckOutcome::Verdict::pass)) + " passed, " +
           std::to_string(count(CheckOutcome::Verdict::fail)) + " failed" +
           (skipped > 0 ? ", " + std::to_string(skipped) + " skipped" : "");
}

std::string ValidationReport::text() const
{
    std::string text = seedLine() + "\n";
    for (const CheckRecord& record : records_)
        text += line(record) + "\n";
    return text + figuresLine() + "\n" + summaryLine() + "\n";
}

std::string ValidationReport::json() const
{
    // ordered_json keeps keys in insertion order, so the document reads plugin, seed, strictness,
    // isolated, checks, figures, then the three counts.
    nlohmann::ordered_json document;
    document["plugin"] = plugin_;
    document["seed"] = seed_;
    document["strictness"] = strictness_;
    document["isolated"] = isolated_;
    nlohmann::ordered_json checks = nlohmann::ordered_json::array();
    for (const CheckRecord& record : records_) {
        nlohmann::ordered_json check;
        check["name"] = record.name;
        check["result"] = verdictName(record.outcome.verdict);
        check["figure"] = record.outcome.figure;
        // An empty problem, as on a pass, is left out of the document entirely.
        if (!record.outcome.problem.empty())
            check["problem"] = record.outcome.problem;
        check["seconds"] = record.outcome.seconds;
        checks.push_back(check);
    }
    document["checks"] = checks;
    const CheckFigures t = totals();
    nlohmann::ordered_json figures;
    figures["callsFuzzed"] = t.callsFuzzed;
    figures["blocksProcessed"] = t.blocksProcessed;
    figures["rateBlockCombinations"] = t.combinations;
    // An unmeasured ratio is written as null rather than as -1.
    if (t.worstSilenceRatio >= 0.0)
        figures["worstSilenceWindowRatio"] = t.worstSilenceRatio;
    else
        figures["worstSilenceWindowRatio"] = nullptr;
    figures["seconds"] = seconds_;
    document["figures"] = figures;
    document["passed"] = count(CheckOutcome::Verdict::pass);
    document["failed"] = count(CheckOutcome::Verdict::fail);
    document["skipped"] = count(CheckOutcome::Verdict::skip);
    // Texts from a plug-in may hold any bytes: invalid UTF-8 is replaced, not refused.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string ValidationReport::recordJson(const CheckRecord& record)
{
    const CheckOutcome& o = record.outcome;
    // Unlike json(), every field is written, an empty problem and a -1 ratio included, because
    // parseRecord requires each one; plain json puts the keys in sorted order.
    const nlohmann::json line = {{"name", record.name},
                                 {"result", verdictName(o.verdict)},
                                 {"figure", o.figure},
                                 {"problem", o.problem},
                                 {"stopsRun", o.stopsRun},
                                 {"seconds", o.seconds},
                                 {"callsFuzzed", o.figures.callsFuzzed},
                                 {"blocksProcessed", o.figures.blocksProcessed},
                                 {"combinations", o.figures.combinations},
                                 {"worstSilenceRatio", o.figures.worstSilenceRatio}};
    // Indent -1 keeps the record on a single line, so each line the child writes is one record.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool ValidationReport::parseRecord(const std::string& text, CheckRecord& record)
{
    // With exceptions off, text that is not JSON comes back as a discarded value instead of
    // throwing.
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object())
        return false;
    // A missing key makes at() throw and a wrong type makes get() throw; both are json exceptions
    // and become false, though fields read before the throw stay written into record.
    try {
        record.name = line.at("name").get<std::string>();
        CheckOutcome& o = record.outcome;
        if (!verdictOf(line.at("result").get<std::string>(), o.verdict))
            return false;
        o.figure = line.at("figure").get<std::string>();
        o.problem = line.at("problem").get<std::string>();
        o.stopsRun = line.at("stopsRun").get<bool>();
        o.seconds = line.at("seconds").get<double>();
        o.figures.callsFuzzed = line.at("callsFuzzed").get<std::uint64_t>();
        o.figures.blocksProcessed = line.at("blocksProcessed").get<std::uint64_t>();
        o.figures.combinations = line.at("combinations").get<int>();
        o.figures.worstSilenceRatio = line.at("worstSilenceRatio").get<double>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}
