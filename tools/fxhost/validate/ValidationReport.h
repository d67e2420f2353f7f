// What a validation run found: one record per check, as lines of text or one JSON
// document, with the figures added up and the closing count.
#pragma once

#include "ValidationCheck.h"

#include <string>
#include <vector>

struct CheckRecord {
    std::string name;
    CheckOutcome outcome;
};

class ValidationReport {
public:
    ValidationReport(std::string plugin, std::uint64_t seed, int strictness, bool isolated)
        : plugin_(std::move(plugin)), seed_(seed), strictness_(strictness), isolated_(isolated)
    {
    }

    void add(CheckRecord record) { records_.push_back(std::move(record)); }
    void replace(std::size_t index, CheckRecord record) { records_.at(index) = std::move(record); }
    const std::vector<CheckRecord>& records() const { return records_; }
    void setSeconds(double seconds) { seconds_ = seconds; }
    // The checks the run was limited to (--check), for the replaying command.
    void setChecks(std::vector<std::string> checks) { checks_ = std::move(checks); }

    int count(CheckOutcome::Verdict verdict) const;
    // The figures of every check added up (the worst ratio is the worst).
    CheckFigures totals() const;

    // "seed 123 (fxhost validate P --seed 123 --strictness 5 replays this run)"
    std::string seedLine() const;
    // "pass  processing sweep: 112 rate/block combinations, 18437 blocks"
    static std::string line(const CheckRecord& record);
    // "figures: ..."
    std::string figuresLine() const;
    // "14 passed, 0 failed" and ", 2 skipped" where there are.
    std::string summaryLine() const;
    // The seed line, every check's line, the figures and the summary, each ending in a
    // new line.
    std::string text() const;
    std::string json() const;

    // One record as a line of JSON and back, for the isolated run's child; false when
    // the line is no record.
    static std::string recordJson(const CheckRecord& record);
    static bool parseRecord(const std::string& line, CheckRecord& record);

private:
    std::string plugin_;
    std::uint64_t seed_;
    int strictness_;
    bool isolated_;
    std::vector<std::string> checks_;
    double seconds_ = 0.0;
    std::vector<CheckRecord> records_;
};
