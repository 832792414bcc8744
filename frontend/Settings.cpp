/*
 * Reads and writes the player's settings as a JSON object, keeping the whole object it read so
 * that keys it does not know are written back as they were. load starts from the defaults and
 * takes each known key only when its value has the right type and range, warning about each one it
 * passes over. A file that cannot be read, or is not an object, leaves every default and marks the
 * file unreadable. save writes the settings over what load kept, so it needs load first, and it
 * moves an unreadable file aside before writing. Each warning is one line on the stream given.
 */
#include "frontend/Settings.h"

#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/FileWriter.h"
#include "base/InputFile.h"
#include "base/JsonError.h"
#include "base/KeepAside.h"

namespace frontend {

namespace {

// The file's key for each setting.
struct BoolKey {
    const char* name;
    bool Settings::*field;
};
// These tables drive both load and save, so every key listed is read with its check and written
// back under the same name.
constexpr BoolKey boolKeys[] = {
    {"fullscreen", &Settings::fullscreen},
    {"fitWindow", &Settings::fitWindow},
    {"ghost", &Settings::ghost},
    {"muted", &Settings::muted},
};
struct VolumeKey {
    const char* name;
    int Settings::*field;
};
constexpr VolumeKey volumeKeys[] = {
    {"effectsVolume", &Settings::effectsVolume},
    {"ambienceVolume", &Settings::ambienceVolume},
};

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path, std::ostream& warnings)
    : path_(std::move(path)), warnings_(warnings) {}

// The flush makes each warning show at once, not when the stream is next flushed.
void SettingsFile::warn(const std::string& problem) { warnings_ << "vyn: warning: " << problem << '\n' << std::flush; }

Settings SettingsFile::load() {
    Settings settings;
    // Resetting both means a second load keeps nothing of an earlier file.
    unreadable_ = false;
    kept_ = nlohmann::json::object();
    // An empty path means no settings file: defaults, and save refuses.
    if (path_.empty()) return settings;
    std::error_code error;
    // symlink_status counts a link leading nowhere as present, so reading it fails with a warning;
    // a status that cannot be read counts as absent, and the defaults are used without a warning.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return settings;

    nlohmann::json file;
    try {
        const std::string text = base::readInputFile(path_.string(), base::InputKind::RegularFile);
        try {
            file = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& error) {
            throw std::runtime_error(path_.string() + ": not valid JSON: " + base::describeJsonError(error.what()));
        }
    } catch (const std::exception& problem) {
        unreadable_ = true;
        // Both kinds of problem start with the path: it is quoted whole.
        std::string what = problem.what();
        // A message that starts with the raw path gets the path quoted whole, with the rest of the
        // message unchanged.
        what = base::wholePath(path_.string()) + what.substr(path_.string().size());
        warn(what + "; the default settings are used");
        return settings;
    }
    // A file holding [1, 2] or 5 parses but is refused; kept_ stays an empty object and the file
    // is later moved aside by save.
    if (!file.is_object()) {
        unreadable_ = true;
        warn(base::wholePath(path_.string()) + ": not a JSON object; the default settings are used");
        return settings;
    }
    kept_ = std::move(file);
    for (const auto& key : boolKeys) {
        auto found = kept_.find(key.name);
        if (found == kept_.end()) continue;
        if (found->is_boolean()) {
            settings.*key.field = found->get<bool>();
        } else {
            warn(base::wholePath(path_.string()) + ": \"" + key.name + "\" is not true or false; its default is used");
        }
    }
    for (const auto& key : volumeKeys) {
        auto found = kept_.find(key.name);
        if (found == kept_.end()) continue;
        // The value is checked as a 64-bit integer before get<int>, so a huge number is refused
        // rather than cut down: 0 and 100 pass, -1 and 101 do not.
        if (found->is_number_integer() && found->get<std::int64_t>() >= 0 && found->get<std::int64_t>() <= 100) {
            settings.*key.field = found->get<int>();
        } else {
            warn(base::wholePath(path_.string()) + ": \"" + key.name +
                 "\" is not a whole number from 0 to 100; its default is used");
        }
    }
    if (auto found = kept_.find("controls"); found != kept_.end()) {
        // Bindings::read settles what a bad controls entry becomes; each problem it reports is
        // warned with the file's path before it.
        settings.controls = controls::Bindings::read(
            *found, [&](const std::string& problem) { warn(base::wholePath(path_.string()) + ": " + problem); });
    }
    return settings;
}

// Returning false stops save, so an unreadable file is never written over while it cannot be kept
// aside.
bool SettingsFile::keepUnreadable() {
    try {
        const auto aside = base::keepAside(path_);
        warn("the unreadable settings are kept in " + base::wholePath(aside.string()));
        return true;
    } catch (const std::exception& problem) {
        warn(std::string(problem.what()) + "; the settings are not saved");
        return false;
    }
}

bool SettingsFile::save(const Settings& settings) {
    if (path_.empty()) return false;
    if (unreadable_) {
        if (!keepUnreadable()) return false;
        // Cleared only once the file is kept aside; after a failed keep the next save tries again.
        unreadable_ = false;
    }
    // Written over the kept object, so keys this code does not know stay as they were read.
    for (const auto& key : boolKeys) kept_[key.name] = settings.*key.field;
    for (const auto& key : volumeKeys) kept_[key.name] = settings.*key.field;
    settings.controls.writeTo(kept_["controls"]);
    try {
        std::error_code error;
        std::filesystem::create_directories(path_.parent_path(), error);
        if (error) {
            throw std::runtime_error(base::wholePath(path_.parent_path().string()) +
                                     ": cannot be made: " + error.message());
        }
        base::writeWholeFile(path_.string(), kept_.dump(2) + "\n");
    } catch (const std::exception& problem) {
        // Both a folder that cannot be made and a failed write end here: one warning, and false
        // for the caller.
        warn(std::string(problem.what()) + "; the settings are not saved");
        return false;
    }
    return true;
}

}  // namespace frontend
