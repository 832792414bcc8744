/*
 * Keeps the player's records and checks candidate best runs by replaying them, one at a time,
 * through RunCheck. runStarted opens a script for the run, runEvent appends each event, and runWon
 * saves the win at once; it queues a check when the run may beat the stored best. The constructor
 * queues the verified bests already stored. Results come back through poll, finishChecks or, with
 * Checks::atOnce, inside startNextCheck. checked then updates the records, passed_ and the ghost
 * paths, and sets changed_ for poll to report.
 */
#include "progress/PlayerProgress.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/FileWriter.h"
#include "game/RunTimeText.h"
#include "progress/Medals.h"
#include "runs/NativeEvents.h"
#include "runs/Script.h"

namespace progress {

namespace {

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // The local date as YYYY-MM-DD, which the 16-byte buffer holds with its terminator.
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

// file_ is declared before records_, so it is built before load() reads the records through it.
PlayerProgress::PlayerProgress(std::filesystem::path dataFolder, std::filesystem::path replay, std::ostream& warnings,
                               Checks checks)
    : file_(dataFolder, warnings),
      runs_(dataFolder.empty() ? dataFolder : dataFolder / "runs"),
      warnings_(warnings),
      replay_(std::move(replay)),
      checking_(checks),
      records_(file_.load()) {
    for (const auto& [id, level] : records_) {
        if (level.best && level.best->verified) {
            checks_.push_back({id, level.name, {}, *level.best, Check::Kind::stored});
        }
    }
    // With Checks::atOnce, every queued check runs before the constructor returns.
    startNextCheck();
}

PlayerProgress::~PlayerProgress() {
    // Drains the whole queue first, so the results of waiting checks are saved before the leftover
    // attempts.
    finishChecks();
    for (const auto& [id, count] : attempts_) {
        // The attempts left are those of levels with no successful save since they were counted;
        // each is written with no win and no best run.
        if (count > 0) file_.apply({id, "", count, 0, std::nullopt});
    }
}

void PlayerProgress::finishChecks() {
    while (running_) checked(running_->wait());
}

void PlayerProgress::runStarted(const game::Level& level, const std::string& id, const std::string& name,
                                std::uint64_t seed, std::optional<int> makerTime) {
    // A run left unfinished is dropped here, and its events are never saved.
    run_.reset();
    if (id.empty()) return;  // a level that cannot be read has no record
    std::error_code error;
    auto path = std::filesystem::absolute(level.path(), error);
    // The script opens with a comment line, the seed and the level-id; runEvent adds one line per
    // event after them.
    run_ = Run{id, name, error ? std::filesystem::path() : path,
               "# A run of vyn: " + name + "\nseed " + std::to_string(seed) + "\nlevel-id " + id + "\n", makerTime};
    // Erased again only when a save for this level succeeds.
    ++attempts_[id];
}

void PlayerProgress::runEvent(const rt_event& record, int updates) {
    if (!run_) return;
    if (auto event = runs::fromNative(record, updates)) run_->script += runs::formatEvent(*event) + "\n";
}

void PlayerProgress::save(const RecordsFile::Change& change, const std::optional<std::string>& failedCheck) {
    // apply returns the records as saved, or nothing when the file could not be written; the
    // attempts then stay to be saved later, and a win shown for this level is marked unsaved.
    if (auto saved = file_.apply(change, failedCheck)) {
        records_ = std::move(*saved);
        attempts_.erase(change.level);
    } else if (win_ && win_->levelId == change.level) {
        win_->saved = false;
    }
    changed_ = true;
}

void PlayerProgress::runWon(int updates) {
    if (!run_) return;
    Run run = std::move(*run_);
    run_.reset();
    // The candidate is compared with the current best as verified; the copy queued below is marked
    // unverified until its replay passes.
    const BestRun candidate{updates, today(), true, run.script};
    const auto& current = records_[run.levelId].best;
    win_ = Win{run.levelId, run.makerTime, updates, replaces(candidate, current), std::nullopt, true};
    // The win is counted at once, whatever the check later finds.
    save({run.levelId, run.name, attempts_[run.levelId], 1, std::nullopt});
    if (!win_->mayBeBest) return;
    Check check{run.levelId, run.name, run.level, candidate, Check::Kind::played};
    check.run.verified = false;
    checks_.push_back(std::move(check));
    startNextCheck();
}

void PlayerProgress::startNextCheck() {
    if (running_ || checks_.empty()) return;
    const Check& next = checks_.front();
    running_ = std::make_unique<RunCheck>(replay_, next.run.run, next.run.updates, next.level, true);
    // wait blocks until the replay ends, and checked then starts the next one, so the whole queue
    // is worked through within this call.
    if (checking_ == Checks::atOnce) checked(running_->wait());
}

void PlayerProgress::checked(bool passed) {
    Check check = std::move(checks_.front());
    checks_.pop_front();
    switch (check.kind) {
        case Check::Kind::stored:
            if (passed) {
                // passed_ holds the run text, so record can tell this run from a later best of the
                // same level.
                passed_[check.levelId] = check.run.run;
                keepGhost(check.levelId, false);
            } else {
                save({check.levelId, "", 0, 0, std::nullopt}, check.run.run);
            }
            break;
        case Check::Kind::played: {
            check.run.verified = passed;
            // Saved whether or not it passed; the saved records may keep another run as best, so
            // only a passing run that is now the best gets its ghost and run file.
            save({check.levelId, check.name, 0, 0, check.run});
            const auto& best = records_[check.levelId].best;
            if (passed && best && best->run == check.run.run) {
                passed_[check.levelId] = check.run.run;
                keepGhost(check.levelId, false);
                keepRunFile(check.levelId, check.run.run);
            }
            // The win panel takes the result only when this check matches the shown win by level
            // and update count.
            if (win_ && win_->levelId == check.levelId && win_->updates == check.run.updates) win_->passed = passed;
            break;
        }
        case Check::Kind::raced:
            // The raced run's ghost is kept whether or not the run passed.
            keepGhost(check.levelId, true);
            break;
    }
    // keepGhost reads running_'s trace, so running_ may be reset only after the cases above.
    running_.reset();
    changed_ = true;
    startNextCheck();
}

void PlayerProgress::keepRunFile(const std::string& levelId, const std::string& run) {
    if (runs_.empty()) return;
    try {
        std::error_code error;
        // An error creating the folder is ignored here; the write then fails, throws, and ends in
        // the warning.
        std::filesystem::create_directories(runs_, error);
        base::writeWholeFile((runs_ / (levelId + ".txt")).string(), run);
    } catch (const std::exception& problem) {
        warnings_ << "vyn: warning: " << problem.what() << "; the best run is kept in the records only\n" << std::flush;
    }
}

void PlayerProgress::keepGhost(const std::string& levelId, bool raced) {
    auto path = std::make_shared<frontend::GhostPath>();
    std::ifstream trace(running_->trace());
    for (std::string line; std::getline(trace, line);) {
        const auto update = nlohmann::json::parse(line, nullptr, false);
        // The trace has one JSON object per update; reading stops at the first line that does not
        // parse or has no player.
        if (update.is_discarded() || !update.contains("player")) break;
        const auto& player = update["player"];
        // Missing coordinates count as 0, and a place is flagged when the player's state is
        // "beam".
        path->places.push_back({player.value("x", 0.0), player.value("y", 0.0), player.value("state", "") == "beam"});
    }
    (raced ? raced_ : ghosts_)[levelId] = std::move(path);
}

void PlayerProgress::race(const std::string& levelId, const std::string& run) {
    // The updates to replay: up to the last event and a second more, as a
    // replay runs by default.
    std::istringstream text(run);
    const auto parsed = runs::parseScript(text);
    // For example, a script whose last event is at tick 300 replays 360 updates; a script that
    // does not parse gets 60.
    const int updates = parsed.script ? parsed.script->lastTick() + 60 : 60;
    checks_.push_back({levelId, "", {}, BestRun{updates, "", false, run}, Check::Kind::raced});
    startNextCheck();
}

std::shared_ptr<const frontend::GhostPath> PlayerProgress::ghost(const std::string& levelId) {
    // A raced run's ghost takes the place of the best run's ghost.
    if (auto raced = raced_.find(levelId); raced != raced_.end()) return raced->second;
    auto best = ghosts_.find(levelId);
    return best == ghosts_.end() ? nullptr : best->second;
}

bool PlayerProgress::poll() {
    if (running_) {
        // result gives nothing while the replay runs, so poll never blocks.
        if (auto result = running_->result()) checked(*result);
    }
    // Tells whether anything changed since the last poll, and clears the flag.
    return std::exchange(changed_, false);
}

frontend::RecordSummary PlayerProgress::record(const std::string& levelId, std::optional<int> makerTime) {
    frontend::RecordSummary summary;
    // The game's own time for its levels comes first: a file's says
    // nothing of how the level ships.
    const std::optional<int> gameMaker = makerUpdates(levelId);
    if (!gameMaker) summary.fileMakerUpdates = makerTime;
    const std::optional<int> maker = gameMaker ? gameMaker : makerTime;
    auto found = records_.find(levelId);
    if (found == records_.end() || !found->second.best) return summary;
    const BestRun& best = *found->second.best;
    summary.bestUpdates = best.updates;
    auto passed = passed_.find(levelId);
    // Verified needs both the file's flag and a pass by this program of the same run text; a
    // flagged run with no pass yet shows as being checked.
    summary.verified = best.verified && passed != passed_.end() && passed->second == best.run;
    summary.checking = best.verified && !summary.verified;
    if (summary.verified) {
        if (maker) summary.medal = medalFor(best.updates, *maker);
    }
    return summary;
}

std::vector<std::string> PlayerProgress::aboutWin() {
    std::vector<std::string> lines;
    if (!win_) return lines;
    if (!win_->saved) lines.push_back("The record was not saved: the data folder cannot be written");
    // passed is empty while the check runs; once the check has failed, the run is shown as not
    // verified.
    if (win_->mayBeBest && !win_->passed) {
        lines.push_back("A new best? The run is being checked");
    } else if (win_->mayBeBest && !*win_->passed) {
        lines.push_back("Not verified: the run does not replay to its time");
    } else {
        const auto summary = record(win_->levelId, win_->makerTime);
        // A possible best that passed shows "New best"; any other win shows the stored best time.
        std::string line = win_->mayBeBest ? "New best" : "Best  " + game::runTimeText(summary.bestUpdates.value_or(0));
        if (!summary.medal.empty()) line += "  ·  " + summary.medal + " medal";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace progress
