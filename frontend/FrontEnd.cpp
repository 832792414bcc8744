/*
 * The game's front end on the stage: four sprite layers (game, ghost, hints, panels) and, at most,
 * one menu panel, whose kind is held in screen_. Stage keys, mouse moves, clicks and focus changes
 * feed the handlers, which move the menu's selection or pass the selected item to act. act
 * branches on the item's Action to play a level, change a setting, bind a control, or start the
 * editor, rename a level or delete one. playLevel starts a game and adds onTick after the game's
 * own update; onTick counts the run's updates and records the win. onFrame watches the editor and
 * the records, places the ghost, and shows the victory panel some frames after the win. Each
 * settings change goes through changeSettings, which saves and reapplies the settings.
 */
#include "frontend/FrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "components/Camera.h"
#include "components/Position.h"
#include "controls/KeyNames.h"
#include "creator/GameConfig.h"
#include "display/Graphics.h"
#include "display/Lib.h"
#include "display/Stage.h"
#include "display/events/KeyboardEvent.h"
#include "display/events/MouseEvent.h"
#include "display/text/Font.h"
#include "display/text/TextFormat.h"
#include "ecs_tick/ITickProvider.h"
#include "frontend/LevelFiles.h"
#include "game/RunTimeText.h"
#include "input/Keys.h"
#include "views/Label.h"
#include "views/MoonView.h"
#include "views/Palette.h"
#include "views/SourceSansProLight.h"

namespace frontend {

namespace {

using gfx::events::Event;
using gfx::events::KeyboardEvent;
using gfx::events::MouseEvent;

// How much a panel darkens the game under it.
constexpr double pauseDim = 0.6;
// Lighter than pauseDim's 0.6, so the won game shows more clearly under the victory panel.
constexpr double victoryDim = 0.35;

std::string onOff(bool value) { return value ? "on" : "off"; }

// The title's line under the heading.
const char* const titleLine0 = "bring the four shards home before the moon falls";

// A character typed, as UTF-8.
std::string utf8(int code) {
    // Picks the byte count by the code's range. For example, 0xE9 is under 0x800, so it takes two
    // bytes: 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
    const auto c = static_cast<std::uint32_t>(code);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Text without its last character (UTF-8: its continuation bytes too).
void dropLastCharacter(std::string& text) {
    // Pops bytes until it pops one that is not a continuation byte (10xxxxxx), which is a lead
    // byte or a single ASCII byte. For example, with "é" (C3 A9), A9 is popped and the loop goes
    // on, then C3 is popped and it stops. Empty text stays empty.
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) return;
    }
}

// A record as the title and the victory panel show it after a level's name.
std::string recordText(const RecordSummary& record) {
    // With no best time there is no suffix. Otherwise the time comes alone while a check is
    // pending, gets "(not verified)" if the check failed, or gets the medal if there is one.
    if (!record.bestUpdates) return "";
    std::string text = "  ·  " + game::runTimeText(*record.bestUpdates);
    if (record.checking) return text;
    if (!record.verified) return text + " (not verified)";
    if (!record.medal.empty()) text += "  " + record.medal;
    return text;
}

// The player's box as a ghost: translucent, of the player's colour, its
// centre where the player's is.
std::shared_ptr<gfx::display::Shape> makeGhost() {
    // The rectangle runs from (-5,-10) and is 10 by 20, so the shape's origin is its centre;
    // placeGhost then sets x and y to where the player's centre is.
    auto ghost = std::make_shared<gfx::display::Shape>();
    auto graphics = ghost->get_graphics();
    graphics->beginFill(views::palette::player, 0.35);
    graphics->drawRect(-5, -10, 10, 20);
    graphics->endFill();
    return ghost;
}

// A flying beam is a square of the box's area: √2 as wide, 1/√2 as high.
const double beamScale = std::sqrt(2.0);

// Keeps removing index 0 until the count is zero, so the shrinking count never skips a child.
void removeAll(gfx::display::DisplayObjectContainer& container) {
    while (container.get_numChildren() > 0) container.removeChildAt(0);
}

// A centred 26-point label as wide as the stage and 40 high; the callers set its y and its text.
std::shared_ptr<gfx::text::TextField> hintLabel(double width, int color) {
    auto field = views::makeLabel(std::make_shared<gfx::text::TextFormat>(views::SourceSansProLight::family, 26, color,
                                                                          std::nullopt, std::nullopt, std::nullopt,
                                                                          std::nullopt, std::nullopt, "center"));
    field->set_width(width);
    field->set_height(40);
    return field;
}

}  // namespace

// One word for each screen; Screen::remove reads "delete". The empty string after the switch is
// reached only by a value outside the enum.
const char* nameOf(Screen screen) {
    switch (screen) {
        case Screen::title:
            return "title";
        case Screen::settings:
            return "settings";
        case Screen::controls:
            return "controls";
        case Screen::playing:
            return "playing";
        case Screen::paused:
            return "paused";
        case Screen::won:
            return "won";
        case Screen::level:
            return "level";
        case Screen::rename:
            return "rename";
        case Screen::remove:
            return "delete";
    }
    return "";
}

// Only the setup is kept here; layers, listeners and the first screen wait for begin.
FrontEnd::FrontEnd(Setup setup) : DocumentClass(game::GameMap::levelFile), setup_(std::move(setup)) {}

FrontEnd::~FrontEnd() {
    // A capture would call back into this front end.
    if (setup_.translator != nullptr) {
        setup_.translator->cancelCapture();
        setup_.translator->setMenu(false);
    }
    // The stage listeners and the game's cue connection are let go before endGame ends the game.
    connections_.clear();
    gameCues_.disconnect();
    endGame();
}

void FrontEnd::begin() {
    // The screens speak in the game's font, before any game has registered it.
    gfx::text::Font::registerFont<views::SourceSansProLight>();
    auto* stage = get_stage();
    const double width = stage->get_stageWidth();
    const double height = stage->get_stageHeight();
    // Layers are added in drawing order: game, ghost, hints, panels. A panel therefore covers the
    // hints, and the ghost covers the game.
    gameLayer_ = std::make_shared<gfx::display::Sprite>();
    addChild(gameLayer_);
    // Both hint labels are only made here. They join hintLayer_ later: the controls at a first
    // play of entry 0, the game-over line while the game stands paused.
    controls_ = hintLabel(width, views::palette::text);
    controls_->set_y(height - 150);
    gameOverHint_ = hintLabel(width, 0x000000);
    gameOverHint_->set_y(height * 0.5 + 50);
    ghostLayer_ = std::make_shared<gfx::display::Sprite>();
    addChild(ghostLayer_);
    ghost_ = makeGhost();
    hintLayer_ = std::make_shared<gfx::display::Sprite>();
    addChild(hintLayer_);
    panelLayer_ = std::make_shared<gfx::display::Sprite>();
    addChild(panelLayer_);

    connections_.push_back(stage->connectEventListener(KeyboardEvent::KEY_DOWN, {this, &FrontEnd::onKeyDown}));
    connections_.push_back(stage->connectEventListener(MouseEvent::MOUSE_MOVE, {this, &FrontEnd::onMouseMove}));
    connections_.push_back(stage->connectEventListener(MouseEvent::CLICK, {this, &FrontEnd::onClick}));
    connections_.push_back(stage->connectEventListener(MouseEvent::RIGHT_CLICK, {this, &FrontEnd::onRightClick}));
    connections_.push_back(stage->connectEventListener(Event::DEACTIVATE, {this, &FrontEnd::onDeactivate}));
    connections_.push_back(stage->connectEventListener(Event::FULL_SCREEN, {this, &FrontEnd::onFullScreen}));
    // On this sprite: after the game's update of the frame, which listens
    // on the game's layer below it.
    connections_.push_back(connectEventListener(Event::ENTER_FRAME, {this, &FrontEnd::onFrame}));

    // Applied before anything is shown, so stage scaling, fullscreen, volumes and the hint texts
    // already hold for the first screen.
    applySettings();
    // A level given at launch skips the title. Its name and maker time come from its catalog entry
    // or, when the catalog lacks the file, from the file itself; entry_ then stays empty.
    if (setup_.firstLevel) {
        entry_ = setup_.catalog.find(setup_.firstLevel->path());
        levelName_ =
            entry_ ? setup_.catalog.entries()[*entry_].name : LevelCatalog::readableName(setup_.firstLevel->path());
        makerTime_ =
            entry_ ? setup_.catalog.entries()[*entry_].makerTime : LevelCatalog::makerTimeOf(setup_.firstLevel->path());
        playLevel(*setup_.firstLevel);
    } else {
        showTitle();
    }
}

// Empties the panel layer, its dim fill, the menu and its items, and leaves screen_ to the caller.
// With menu_ null, the key and mouse handlers ignore menu input.
void FrontEnd::clearPanel() {
    // The keys go back to the game until a panel takes them again.
    if (setup_.translator != nullptr) {
        setup_.translator->cancelCapture();
        setup_.translator->setMenu(false);
    }
    removeAll(*panelLayer_);
    panelLayer_->get_graphics()->clear();
    menu_.reset();
    items_.clear();
}

// With a dim of 0 no veil is drawn. For example, pause passes 0.6, which draws a black rectangle
// at 60% over the whole stage.
void FrontEnd::showPanel(Screen screen, MenuView::Content content, std::vector<Item> items, double dim) {
    clearPanel();
    screen_ = screen;
    auto* stage = get_stage();
    const double width = stage->get_stageWidth();
    const double height = stage->get_stageHeight();
    if (dim > 0) {
        auto graphics = panelLayer_->get_graphics();
        graphics->beginFill(0x000000, dim);
        graphics->drawRect(0, 0, width, height);
        graphics->endFill();
    }
    // Callers pass content with no items, so row i of the menu is items_[i]; act, onClick and
    // typeName index items_ by the menu's selection.
    for (const auto& item : items) content.items.push_back(item.text);
    items_ = std::move(items);
    menu_ = std::make_shared<MenuView>(std::move(content), width, height);
    panelLayer_->addChild(menu_);
    // The translator is told a menu holds the keys; clearPanel tells it the opposite.
    if (setup_.translator != nullptr) setup_.translator->setMenu(true);
}

void FrontEnd::showTitle(std::size_t selected) {
    // Any game is left: its cue connection is cut first, then the game is ended and its layers are
    // emptied.
    gameCues_.disconnect();
    endGame();
    // Left from the pause panel: the screens are heard again.
    if (setup_.sound != nullptr) setup_.sound->pause(false);
    removeAll(*gameLayer_);
    // The lines over a game (the controls, the game over's keys) and the
    // ghost go with it.
    removeAll(*hintLayer_);
    removeAll(*ghostLayer_);
    std::vector<Item> items;
    const auto& entries = setup_.catalog.entries();
    // Each catalog entry becomes an item whose level is its index, so the levels lead the list in
    // catalog order. For example, with three levels, Settings is row 3 and Quit is row 4.
    for (std::size_t i = 0; i < entries.size(); ++i) items.push_back({titleLine(i), Action::play, i});
    items.push_back({"Settings", Action::settings});
    items.push_back({"Quit", Action::quit});
    std::vector<std::string> lines{titleLine0};
    if (setup_.startEditor) {
        // After Quit, so that the items above keep their places: one Up
        // from the first level reaches it. What Right does on a level is
        // left to the guides: a line of its own would push Quit out of
        // sight on the game's own list.
        if (!setup_.catalog.ownFolder().empty()) items.push_back({"New level", Action::newLevel});
        if (editing_) lines.push_back("Editing " + editing_->name + " in the editor");
    }
    // Drawn without dim, because no game lies under the title.
    showPanel(Screen::title, {"VYN", std::move(lines), {}, 120}, std::move(items), 0);
    // The moon over the title, as it hangs over the game at its start.
    auto moon = std::make_shared<views::MoonView>();
    auto* stage = get_stage();
    moon->set_x(stage->get_stageWidth() - 120.0);
    moon->set_y(-210);
    panelLayer_->addChild(moon);
    // Moved to index 0 of the panel layer, so the moon is drawn behind the menu that showPanel
    // added.
    panelLayer_->setChildIndex(moon, 0);
    menu_->select(selected);
}

// Without progress, or for a level whose id cannot be read (empty), the line is the bare name.
// Otherwise the record follows the name and, when the file carries a maker time, "maker" and that
// time follow too.
std::string FrontEnd::titleLine(std::size_t entry) {
    const auto& level = setup_.catalog.entries()[entry];
    if (setup_.progress == nullptr) return level.name;
    const std::string& id = levelId(level.path);
    if (id.empty()) return level.name;
    const auto record = setup_.progress->record(id, level.makerTime);
    std::string line = level.name + recordText(record);
    if (record.fileMakerUpdates) line += "  ·  maker " + game::runTimeText(*record.fileMakerUpdates);
    return line;
}

// Sets chosen_, which back, rename and delete go by. The path line shows the absolute path, or the
// catalog path as stored when absolute fails.
void FrontEnd::showLevel(std::size_t entry, std::size_t selected) {
    chosen_ = entry;
    const auto& level = setup_.catalog.entries()[entry];
    std::error_code error;
    const auto file = std::filesystem::absolute(level.path, error);
    std::vector<Item> items{{"Play", Action::play, entry}};
    // Edit needs an editor starter; Rename and Delete are offered only for the player's own
    // levels.
    if (setup_.startEditor) items.push_back({"Edit", Action::edit, entry});
    if (level.own) {
        items.push_back({"Rename", Action::rename, entry});
        items.push_back({"Delete", Action::remove, entry});
    }
    items.push_back({"Back", Action::back});
    showPanel(Screen::level, {level.name, {(error ? level.path : file).string()}, {}}, std::move(items), 0);
    menu_->select(selected);
}

// Selects the first item with that action. If no item has it, the selection stays as showPanel
// left it.
void FrontEnd::selectItem(Action action) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].action == action) {
            menu_->select(i);
            return;
        }
    }
}

// Redrawn after each typed key, with the name so far shown in quotes on the second line.
void FrontEnd::showRename(std::size_t entry) {
    chosen_ = entry;
    const auto& level = setup_.catalog.entries()[entry];
    showPanel(Screen::rename,
              {"Rename " + level.name, {"Type its new name: Enter renames, Esc cancels", "\"" + typedName_ + "\""}, {}},
              {{"Rename", Action::confirmRename, entry}, {"Cancel", Action::back}}, 0);
}

// Yes is row 0 and No is row 1.
void FrontEnd::showRemove(std::size_t entry) {
    chosen_ = entry;
    const auto& level = setup_.catalog.entries()[entry];
    showPanel(Screen::remove, {"Delete", {"Delete " + level.name + "?"}, {}},
              {{"Yes", Action::confirmRemove, entry}, {"No", Action::back}}, 0);
    // A slip of Enter keeps the level.
    menu_->select(1);
}

void FrontEnd::typeName(const KeyboardEvent& key) {
    // A held Esc or Enter is ignored, so one press acts once. Esc leaves the rename; Enter acts on
    // the selected row, Rename or Cancel.
    if (key.keyCode == game::keys::Escape || key.keyCode == game::keys::Enter) {
        if (key.repeat) return;
        if (key.keyCode == game::keys::Escape) {
            back();
        } else if (menu_->selected() < items_.size()) {
            act(items_[menu_->selected()]);
        }
        return;
    }
    // Up and Down move between Rename and Cancel even while held.
    if (key.keyCode == game::keys::Up || key.keyCode == game::keys::Down) {
        menu_->move(key.keyCode == game::keys::Up ? -1 : 1);
        cue(components::CueKind::menuMove);
        return;
    }
    // Backspace drops one whole UTF-8 character, not one byte.
    if (key.keyCode == RT_KEY_BACKSPACE) {
        dropLastCharacter(typedName_);
    } else if (key.charCode >= 0x20 && key.charCode != 0x7F) {
        typedName_ += utf8(key.charCode);
    } else {
        return;
    }
    // showPanel would reset the selection, so it is taken before the panel is rebuilt and put back
    // afterwards.
    const std::size_t selected = menu_->selected();
    showRename(chosen_);
    menu_->select(selected);
}

// Compares with filesystem::equivalent, so two spellings of one file match. An error, such as a
// file that is missing, counts as a different file.
std::optional<std::string> FrontEnd::openInEditor(std::size_t entry) const {
    std::error_code error;
    if (editing_ && std::filesystem::equivalent(editing_->file, setup_.catalog.entries()[entry].path, error)) {
        return "The level is open in the editor: close it first";
    }
    return std::nullopt;
}

// The editor's file is refused. A failed rename keeps the panel, with the reason as its note.
// After a rename the catalog is reread and the level panel shows the renamed file, or entry 0 if
// it cannot be found.
void FrontEnd::renameLevel(std::size_t entry) {
    if (auto busy = openInEditor(entry)) {
        menu_->setNote(*busy);
        return;
    }
    std::filesystem::path renamed;
    try {
        renamed = LevelFiles::rename(setup_.catalog.entries()[entry].path, typedName_);
    } catch (const std::exception& problem) {
        menu_->setNote(problem.what());
        return;
    }
    rereadCatalog();
    showLevel(setup_.catalog.find(renamed).value_or(0));
}

void FrontEnd::removeLevel(std::size_t entry) {
    if (auto busy = openInEditor(entry)) {
        menu_->setNote(*busy);
        return;
    }
    try {
        LevelFiles::remove(setup_.catalog.entries()[entry].path);
    } catch (const std::exception& problem) {
        menu_->setNote(problem.what());
        return;
    }
    // Reread so that the title lists the levels as they now are.
    rereadCatalog();
    // The level that took its place, or the last one.
    showTitle(std::min(entry, setup_.catalog.entries().size() - 1));
}

void FrontEnd::edit(const std::filesystem::path& file, bool create) {
    // Only one editor runs at a time.
    if (editing_) {
        menu_->setNote("The editor is open already: close it first");
        return;
    }
    // The editor gets the absolute path, or the path as given when it cannot be made absolute.
    std::error_code error;
    auto absolute = std::filesystem::absolute(file, error);
    if (error) absolute = file;
    // A problem leaves the panel as it is, with the problem as its note.
    EditorStart started = setup_.startEditor(absolute, create);
    if (!started.problem.empty()) {
        menu_->setNote(started.problem);
        return;
    }
    // editing_ keeps the file for openInEditor, a name for the title's Editing line, and finished,
    // which onFrame asks on every frame.
    const auto entry = setup_.catalog.find(file);
    editing_ = Editing{absolute, entry ? setup_.catalog.entries()[*entry].name : LevelCatalog::readableName(file),
                       std::move(started.finished)};
    // The title is redrawn so the Editing line shows. It selects the edited level if the catalog
    // has it, otherwise the title row that was selected, otherwise row 0.
    showTitle(entry.value_or(menu_ && screen_ == Screen::title ? menu_->selected() : 0));
}

// Indexes shift when files are added, renamed or removed. The played and chosen levels are
// therefore remembered by path before the reread and found again after it. Returns whether the
// chosen level is still listed; if it is not, chosen_ falls back to 0.
bool FrontEnd::rereadCatalog() {
    const auto& entries = setup_.catalog.entries();
    std::optional<std::filesystem::path> played;
    if (entry_) played = entries[*entry_].path;
    std::optional<std::filesystem::path> chosen;
    // chosen_ is trusted only while it lies inside the old list.
    if (chosen_ < entries.size()) chosen = entries[chosen_].path;
    setup_.catalog.reread();
    // Edited meanwhile: their content ids are read again.
    levelIds_.clear();
    entry_ = played ? setup_.catalog.find(*played) : std::nullopt;
    const auto found = chosen ? setup_.catalog.find(*chosen) : std::nullopt;
    chosen_ = found.value_or(0);
    return found.has_value();
}

// Cached for each file, so a level is read for its id once until rereadCatalog clears the cache. A
// file that fails to read caches an empty id, which titleLine treats as having no record.
const std::string& FrontEnd::levelId(const std::filesystem::path& file) {
    auto id = levelIds_.find(file);
    if (id == levelIds_.end()) {
        std::string found;
        try {
            found = game::Level(file.string()).id();
        } catch (const std::exception&) {
            // Its problem shows when it is chosen.
        }
        id = levelIds_.emplace(file, found).first;
    }
    return id->second;
}

void FrontEnd::showSettings(std::size_t selected) {
    // act and turnSelected rely on this row order: fullscreen 0, fit 1, ghost 2, effects 3,
    // ambience 4, sound 5.
    std::vector<Item> items{
        {"Fullscreen: " + onOff(setup_.settings.fullscreen), Action::fullscreen},
        {"Fit the window: " + onOff(setup_.settings.fitWindow), Action::fit},
        {"Ghost: " + onOff(setup_.settings.ghost), Action::ghost},
        {"Effects volume: " + std::to_string(setup_.settings.effectsVolume) + " %", Action::effectsVolume},
        {"Ambience volume: " + std::to_string(setup_.settings.ambienceVolume) + " %", Action::ambienceVolume},
        {"Sound: " + onOff(!silent()), Action::sound},
    };
    // Controls only when there is a translator to capture keys.
    if (setup_.translator != nullptr) items.push_back({"Controls", Action::controls});
    items.push_back({"Back", Action::back});
    showPanel(Screen::settings,
              {"Settings", {"F11 or Alt+Enter also switch fullscreen; M the sound; Left and Right the volumes"}, {}},
              std::move(items), 0);
    menu_->select(selected);
}

void FrontEnd::showControls(std::size_t selected) {
    std::vector<Item> items;
    // One row for each entry of controls::actions; the item's level holds that action's index.
    // Defaults follows at index actions.size().
    for (const auto& info : controls::actions) {
        items.push_back({controls::bindingsText(setup_.settings.controls, info.action, setup_.keyLabel), Action::bind,
                         controls::indexOf(info.action)});
    }
    items.push_back({"Defaults", Action::defaults});
    items.push_back({"Back", Action::back});
    showPanel(Screen::controls, {"Controls", {"Choose a row, then press a key or a pad button for it"}, {}},
              std::move(items), 0);
    menu_->select(selected);
}

// Without a translator nothing is captured. The next key or pad button is passed to bind.
void FrontEnd::waitForBinding(controls::Action action) {
    if (setup_.translator == nullptr) return;
    menu_->setNote("press a key or a pad button (Esc cancels)");
    setup_.translator->capture([this, action](const controls::Captured& captured) { bind(action, captured); });
}

void FrontEnd::bind(controls::Action action, const controls::Captured& captured) {
    const std::size_t row = controls::indexOf(action);
    const bool key = captured.kind == controls::Captured::Kind::key;
    // Esc cancels: the controls panel is redrawn with the action's row selected.
    if (key && captured.code == game::keys::Escape) {
        showControls(row);
        return;
    }
    // A key the settings file could not name would not come back.
    if (key && controls::keyName(captured.code).empty()) {
        waitForBinding(action);
        menu_->setNote("that key cannot be bound: press another (Esc cancels)");
        return;
    }
    // The captured code becomes the action's keys ({code}) or its pad buttons. The change then
    // goes through changeSettings, which also updates the translator and the hints.
    Settings changed = setup_.settings;
    if (key) {
        changed.controls.setKeys(action, {captured.code});
    } else {
        changed.controls.setPad(action, {captured.code});
    }
    changeSettings(changed);
    cue(components::CueKind::menuSelect);
    showControls(row);
}

// With no translator the saved bindings are not in use, so the hints describe default-constructed
// bindings.
const controls::Bindings& FrontEnd::bindings() const {
    static const controls::Bindings defaults;
    return setup_.translator != nullptr ? setup_.settings.controls : defaults;
}

// Hands the bindings to the translator and rewrites both hint labels to name the keys bound now.
void FrontEnd::showBindings() {
    if (setup_.translator != nullptr) setup_.translator->setBindings(setup_.settings.controls);
    controls_->set_text(controls::playHint(bindings(), setup_.keyLabel));
    gameOverHint_->set_text(controls::gameOverHint(bindings(), setup_.keyLabel));
}

// The level is read before anything changes. On a failure the note shows, and the screen, the game
// and entry_ stay as they were.
void FrontEnd::play(std::size_t entry) {
    const auto& chosen = setup_.catalog.entries()[entry];
    std::optional<game::Level> level;
    try {
        level = game::Level::readToKeep(chosen.path.string());
    } catch (const std::exception& problem) {
        // The title stays, with the problem under the list.
        menu_->setNote(problem.what());
        return;
    }
    entry_ = entry;
    levelName_ = chosen.name;
    makerTime_ = chosen.makerTime;
    playLevel(*level);
}

void FrontEnd::playLevel(const game::Level& level) {
    // The copy kept here is what restart replays.
    level_ = level;
    clearPanel();
    removeAll(*gameLayer_);
    screen_ = Screen::playing;
    // A new run: the victory countdown, the frame and update counts and the winning update all
    // start again.
    sinceVictory_.reset();
    framesPlayed_ = 0;
    runUpdates_ = 0;
    wonAt_.reset();
    // A level without a computable id gets an empty id, and placeGhost then shows no ghost.
    try {
        playedId_ = level_->id();
    } catch (const std::exception&) {
        playedId_.clear();
    }
    // Every start and restart reseeds with setup_.seed, so each run begins from the same random
    // sequence.
    base::Random::seed(setup_.seed);
    if (setup_.progress != nullptr) {
        setup_.progress->runStarted(*level_, playedId_, levelName_, setup_.seed, makerTime_);
    }
    // The old cue connection is dropped before startGame makes the new game.
    gameCues_.disconnect();
    if (setup_.sound != nullptr) setup_.sound->pause(false);
    startGame(gameLayer_, *level_);
    gameCues_ = get_game()->cues->announced.connect({this, &FrontEnd::onGameCue});
    // Added after the game's own listener: called after each update.
    get_game()->tickProvider->add({this, &FrontEnd::onTick});
    // The ghost is taken off and its path forgotten, so placeGhost reads the path again for this
    // level's id.
    removeAll(*ghostLayer_);
    ghostPath_.reset();
    // The controls, once, over the first level's first screen.
    if (!controlsShown_ && entry_ == std::size_t{0}) {
        controlsShown_ = true;
        hintLayer_->addChild(controls_);
    }
}

// Nothing happens without a played level. The controls line is taken off first, because
// framesPlayed_ starts again from 0 and the line would otherwise stay up.
void FrontEnd::restart() {
    if (!level_) return;
    if (controls_->get_parent() != nullptr) hintLayer_->removeChild(controls_);
    playLevel(*level_);
}

void FrontEnd::pause() {
    // Only a running game pauses. The tick provider stops, so neither the game's updates nor
    // onTick run.
    if (screen_ != Screen::playing || !get_game()) return;
    get_game()->tickProvider->stop();
    if (setup_.sound != nullptr) setup_.sound->pause(true);
    showPanel(
        Screen::paused, {"Paused", {levelName_}, {}, 72, true},
        {{"Resume", Action::resume}, {"Restart", Action::restart}, {"Levels", Action::levels}, {"Quit", Action::quit}},
        pauseDim);
}

void FrontEnd::resume() {
    // Only the paused screen resumes: the panel goes, the sound goes on and the ticks restart.
    if (screen_ != Screen::paused) return;
    clearPanel();
    screen_ = Screen::playing;
    if (setup_.sound != nullptr) setup_.sound->pause(false);
    get_game()->tickProvider->start();
}

void FrontEnd::showVictory() {
    std::vector<Item> items{{"Retry", Action::restart}};
    // Next level only when the played level has a catalog entry after it. wonAt_ is set by now,
    // because the panel follows a recorded win.
    if (entry_ && *entry_ + 1 < setup_.catalog.entries().size()) items.push_back({"Next level", Action::next});
    items.push_back({"Levels", Action::levels});
    std::vector<std::string> lines{levelName_ + "  ·  " + game::runTimeText(*wonAt_)};
    if (setup_.progress != nullptr) {
        for (auto& line : setup_.progress->aboutWin()) lines.push_back(std::move(line));
    }
    showPanel(Screen::won, {"Victory", std::move(lines), {}, 72, true}, std::move(items), victoryDim);
}

void FrontEnd::act(const Item& item) {
    // Each item plays the select cue first. item.level is the catalog index for level actions and
    // the index in controls::actions for bind.
    cue(components::CueKind::menuSelect);
    switch (item.action) {
        case Action::play:
            play(item.level);
            break;
        case Action::settings:
            showSettings();
            break;
        case Action::quit:
            gfx::Lib::close();
            break;
        case Action::resume:
            resume();
            break;
        case Action::restart:
            restart();
            break;
        case Action::levels:
            showTitle(entry_.value_or(0));
            break;
        case Action::next:
            play(*entry_ + 1);
            break;
        // After a change the settings panel is rebuilt with the row just used selected; the
        // numbers follow showSettings' row order.
        case Action::fullscreen:
            toggle(&Settings::fullscreen);
            showSettings(0);
            break;
        case Action::fit:
            toggle(&Settings::fitWindow);
            showSettings(1);
            break;
        case Action::ghost:
            toggle(&Settings::ghost);
            showSettings(2);
            break;
        case Action::effectsVolume:
            // Enter on a volume row steps it up and wraps: any sum above 100 becomes 0.
            turn(&Settings::effectsVolume, volumeStep, true);
            showSettings(3);
            break;
        case Action::ambienceVolume:
            turn(&Settings::ambienceVolume, volumeStep, true);
            showSettings(4);
            break;
        case Action::sound:
            toggleMute();
            break;
        case Action::controls:
            showControls();
            break;
        case Action::bind:
            waitForBinding(controls::actions[item.level].action);
            break;
        // The controls are reset to default-constructed bindings, and the Defaults row stays
        // selected.
        case Action::defaults: {
            Settings changed = setup_.settings;
            changed.controls = {};
            changeSettings(changed);
            showControls(controls::actions.size());
            break;
        }
        case Action::back:
            back();
            break;
        case Action::newLevel:
            // Claims a free file name in the player's folder and opens the editor on it with
            // create set. A thrown error shows as the note.
            try {
                edit(LevelFiles::freeNewLevel(setup_.catalog.ownFolder()), true);
            } catch (const std::exception& problem) {
                menu_->setNote(problem.what());
            }
            break;
        case Action::edit:
            edit(setup_.catalog.entries()[item.level].path, false);
            break;
        case Action::rename:
            // Rename and Delete refuse the level that the editor has open. The typed name starts
            // as the file's name without its extension.
            if (auto busy = openInEditor(item.level)) {
                menu_->setNote(*busy);
                break;
            }
            typedName_ = setup_.catalog.entries()[item.level].path.stem().string();
            showRename(item.level);
            break;
        case Action::remove:
            if (auto busy = openInEditor(item.level)) {
                menu_->setNote(*busy);
                break;
            }
            showRemove(item.level);
            break;
        case Action::confirmRename:
            renameLevel(item.level);
            break;
        case Action::confirmRemove:
            removeLevel(item.level);
            break;
    }
}

// One step out: the title quits, the level's panels go back up with the row the player left
// selected, a running game pauses and a paused one resumes.
void FrontEnd::back() {
    switch (screen_) {
        case Screen::title:
            gfx::Lib::close();
            break;
        case Screen::settings:
            showTitle(settingsItem());
            break;
        case Screen::level:
            showTitle(chosen_);
            break;
        case Screen::rename:
            showLevel(chosen_);
            selectItem(Action::rename);
            break;
        case Screen::remove:
            showLevel(chosen_);
            selectItem(Action::remove);
            break;
        case Screen::controls:
            showSettings();
            selectItem(Action::controls);
            break;
        case Screen::playing:
            pause();
            break;
        case Screen::paused:
            resume();
            break;
        case Screen::won:
            showTitle(entry_.value_or(0));
            break;
    }
}

// Unchanged settings do nothing. Changed ones are kept, saved when there is a settings file, and
// applied to the stage, the sound and the hints.
void FrontEnd::changeSettings(const Settings& settings) {
    if (settings == setup_.settings) return;
    setup_.settings = settings;
    if (setup_.settingsFile != nullptr) setup_.settingsFile->save(settings);
    applySettings();
}

// Flips the bool field the member pointer names, for example &Settings::ghost.
void FrontEnd::toggle(bool Settings::*setting) {
    Settings changed = setup_.settings;
    changed.*setting = !(changed.*setting);
    changeSettings(changed);
}

// Adds step and clamps to 0..100; with wrap, a value above 100 becomes 0 first. For example, 95 +
// 10 gives 0 with wrap (Enter) but 100 without it (Right). 5 − 10 gives 0 either way.
void FrontEnd::turn(int Settings::*volume, int step, bool wrap) {
    Settings changed = setup_.settings;
    int value = changed.*volume + step;
    if (wrap && value > 100) value = 0;
    changed.*volume = std::clamp(value, 0, 100);
    changeSettings(changed);
}

void FrontEnd::toggleMute() {
    Settings changed = setup_.settings;
    // silent() is read before setup_.mute is cleared, and the saved muted flag is set to the
    // opposite of that reading.
    const bool nowSilent = silent();
    setup_.mute = false;
    changed.muted = !nowSilent;
    // When that leaves the settings equal, changeSettings would return early. applySettings alone
    // then passes the cleared setup_.mute to the sound.
    if (changed == setup_.settings) {
        applySettings();  // only the session's muting ended
    } else {
        changeSettings(changed);
    }
    // M works on every screen; the settings panel, when shown, is redrawn so its Sound row is
    // current.
    if (screen_ == Screen::settings) showSettings(menu_ ? menu_->selected() : 0);
}

void FrontEnd::cue(components::CueKind kind) {
    // With no sound object, no cue plays.
    if (setup_.sound != nullptr) setup_.sound->cue(components::Cue{kind});
}

void FrontEnd::onGameCue(const components::Cue& cue) {
    if (setup_.sound != nullptr) setup_.sound->cue(cue);
}

void FrontEnd::applySettings() {
    using gfx::display::StageAlign;
    using gfx::display::StageDisplayState;
    using gfx::display::StageScaleMode;
    auto* stage = get_stage();
    const bool fit = setup_.settings.fitWindow;
    // Fitting the window centres the stage and scales it to show all of it; otherwise the stage
    // sits unscaled at the top left.
    stage->set_align(fit ? StageAlign::CENTER : StageAlign::TOP_LEFT);
    stage->set_scaleMode(fit ? StageScaleMode::SHOW_ALL : StageScaleMode::NO_SCALE);
    const auto wanted = setup_.settings.fullscreen ? StageDisplayState::FULL_SCREEN : StageDisplayState::NORMAL;
    // The display state is set only when it differs from the stage's current one.
    if (stage->get_displayState() != wanted) stage->set_displayState(wanted);
    if (setup_.sound != nullptr) setup_.sound->volumes(setup_.settings, setup_.mute);
    showBindings();
}

void FrontEnd::onKeyDown(const gfx::events::EventPtr& event) {
    // Listened for as KEY_DOWN only, so the cast holds.
    const auto& key = static_cast<const KeyboardEvent&>(*event);
    // Alt+Enter belongs to the stage (fullscreen).
    if (key.altKey) return;
    // The rename prompt takes every key as typing, held ones too.
    if (screen_ == Screen::rename && menu_) {
        typeName(key);
        return;
    }
    // A key held down repeats: only moving through a list goes on, a held
    // Esc must not pause and resume over and over, nor a held R restart.
    if (key.repeat && key.keyCode != game::keys::Up && key.keyCode != game::keys::Down) return;
    // R restarts only on the game's screens. M mutes on every screen. G switches the ghost while a
    // game is playing or paused, and places it at once.
    switch (key.keyCode) {
        case game::keys::Escape:
            back();
            return;
        case game::keys::R:
            if (screen_ == Screen::playing || screen_ == Screen::paused || screen_ == Screen::won) restart();
            return;
        case game::keys::M:
            toggleMute();
            return;
        case game::keys::G:
            if (screen_ == Screen::playing || screen_ == Screen::paused) {
                toggle(&Settings::ghost);
                placeGhost();
            }
            return;
        default:
            break;
    }
    // clearPanel resets menu_, so while a game runs the remaining keys do nothing here.
    if (!menu_) return;
    switch (key.keyCode) {
        case game::keys::Up:
        case game::keys::W:
            menu_->move(-1);
            cue(components::CueKind::menuMove);
            break;
        case game::keys::Down:
        case game::keys::S:
            menu_->move(1);
            cue(components::CueKind::menuMove);
            break;
        // Right or D on a title row that is a level opens its level panel. On any other row or
        // screen it falls through to the Left case.
        case game::keys::Right:
        case game::keys::D:
            if (screen_ == Screen::title && menu_->selected() < setup_.catalog.entries().size()) {
                cue(components::CueKind::menuSelect);
                showLevel(menu_->selected());
                break;
            }
            [[fallthrough]];
        case game::keys::Left:
        case game::keys::A:
            // Only Left and A go back from the level panel; a Right that fell through does not.
            if (screen_ == Screen::level && (key.keyCode == game::keys::Left || key.keyCode == game::keys::A)) {
                back();
                break;
            }
            // Elsewhere Left and Right turn the selected volume down or up. turnSelected ignores
            // other screens and rows.
            turnSelected(key.keyCode == game::keys::Left || key.keyCode == game::keys::A ? -volumeStep : volumeStep);
            break;
        case game::keys::Enter:
        case game::keys::Space:
            // Enter or Space acts on the selected item when it is in range.
            if (menu_->selected() < items_.size()) act(items_[menu_->selected()]);
            break;
        default:
            break;
    }
}

void FrontEnd::onMouseMove(const gfx::events::EventPtr& event) {
    const auto& mouse = static_cast<const MouseEvent&>(*event);
    // Only a pointer the player moves chooses: one resting where a window
    // or a panel happens to open (or entering the window) leaves the
    // selection alone.
    const std::pair<double, double> at{mouse.stageX, mouse.stageY};
    // The first move only records the place, since pointer_ was empty. For example, with pointer_
    // at (10,10), a move to (10,12) counts, but one to (10,10) again does not.
    const bool moved = pointer_ && *pointer_ != at;
    pointer_ = at;
    if (!menu_ || !moved) return;
    // Hovering selects a row with a move cue, once for each change of row.
    if (auto item = menu_->itemAt(mouse.stageX, mouse.stageY); item && *item != menu_->selected()) {
        menu_->select(*item);
        cue(components::CueKind::menuMove);
    }
}

void FrontEnd::onClick(const gfx::events::EventPtr& event) {
    if (!menu_) return;
    const auto& mouse = static_cast<const MouseEvent&>(*event);
    if (auto item = menu_->itemAt(mouse.stageX, mouse.stageY); item && *item < items_.size()) {
        // Copied first: act may rebuild the panel and clear items_ while it runs.
        const Item chosen = items_[*item];
        act(chosen);
    }
}

void FrontEnd::onRightClick(const gfx::events::EventPtr& event) {
    // Only on the title, and only on a level row, as Right does there; Settings, Quit and New
    // level ignore it.
    if (!menu_ || screen_ != Screen::title) return;
    const auto& mouse = static_cast<const MouseEvent&>(*event);
    if (auto item = menu_->itemAt(mouse.stageX, mouse.stageY); item && *item < setup_.catalog.entries().size()) {
        cue(components::CueKind::menuSelect);
        showLevel(*item);
    }
}

void FrontEnd::placeGhost() {
    // Needs progress, a level id and a game. Once fetched, the ghost path is kept until playLevel
    // resets it.
    if (setup_.progress == nullptr || playedId_.empty() || !get_game()) return;
    if (!ghostPath_) ghostPath_ = setup_.progress->ghost(playedId_);
    // Shown while its run lasts, from the run's first update on.
    const bool shown = setup_.settings.ghost && ghostPath_ && runUpdates_ >= 1 &&
                       static_cast<std::size_t>(runUpdates_) <= ghostPath_->places.size();
    if (!shown) {
        removeAll(*ghostLayer_);
        return;
    }
    // Update n shows place n−1. For example, the run's first update uses index 0, and once
    // runUpdates_ passes the path's length the ghost is taken off.
    const auto& place = ghostPath_->places[static_cast<std::size_t>(runUpdates_ - 1)];
    const auto& game = *get_game();
    auto camera = game.firstWith<components::Camera>();
    // Without a camera entity the ghost stays where it was.
    if (!camera) return;
    const auto& cam = *camera->get<components::Position>()->position;
    const auto centre = game.config->screenCenter();
    // Where the game draws the player: its position seen from the camera.
    ghost_->set_x((centre->x - cam.x) + place.x);
    ghost_->set_y((centre->y - cam.y) + place.y);
    // A beam keeps the box's area: √2 × 10 wide by 20 / √2 high.
    ghost_->set_scaleX(place.beam ? beamScale : 1);
    ghost_->set_scaleY(place.beam ? 1 / beamScale : 1);
    // Added once; later frames only move it.
    if (ghost_->get_parent() == nullptr) ghostLayer_->addChild(ghost_);
}

void FrontEnd::onTick(const double&) {
    // Counts every update of the run. Only the first update on which the game is won sets wonAt_,
    // so progress hears runWon once. For example, a win on update 600 gives wonAt_ = 600.
    ++runUpdates_;
    if (wonAt_ || !get_game()->isWon()) return;
    wonAt_ = runUpdates_;
    if (setup_.progress != nullptr) setup_.progress->runWon(*wonAt_);
}

void FrontEnd::nativeEvent(const rt_event& record) {
    // Events after the victory belong to no run: the next one starts anew.
    if (setup_.progress == nullptr || !level_ || wonAt_ || screen_ == Screen::title || screen_ == Screen::settings ||
        screen_ == Screen::controls) {
        return;
    }
    setup_.progress->runEvent(record, runUpdates_);
}

// Losing focus pauses a running game; pause ignores every other screen.
void FrontEnd::onDeactivate(const gfx::events::EventPtr&) { pause(); }

void FrontEnd::onFullScreen(const gfx::events::EventPtr&) {
    // The stage changed its display state. A state that already matches the setting, such as one
    // that applySettings set, is ignored.
    const bool fullscreen = get_stage()->get_displayState() == gfx::display::StageDisplayState::FULL_SCREEN;
    if (fullscreen == setup_.settings.fullscreen) return;
    // The window already is as the player wants it: only kept.
    setup_.settings.fullscreen = fullscreen;
    if (setup_.settingsFile != nullptr) setup_.settingsFile->save(setup_.settings);
    if (screen_ == Screen::settings) showSettings(menu_ ? menu_->selected() : 0);
}

void FrontEnd::turnSelected(int step) {
    // Only on the settings screen and on a volume row. There is no wrapping, so holding Right
    // stops at 100.
    if (screen_ != Screen::settings || menu_->selected() >= items_.size()) return;
    const std::size_t selected = menu_->selected();
    const Action action = items_[selected].action;
    if (action != Action::effectsVolume && action != Action::ambienceVolume) return;
    turn(action == Action::effectsVolume ? &Settings::effectsVolume : &Settings::ambienceVolume, step, false);
    cue(components::CueKind::menuMove);
    showSettings(selected);
}

void FrontEnd::onFrame(const gfx::events::EventPtr&) {
    // The editor ended: the levels it made or changed show, with their
    // maker's times; the title selects the level it edited.
    if (editing_) {
        // finished gives a value once the editor has ended. editing_ is reset before the title is
        // redrawn, so the Editing line goes.
        if (auto ended = editing_->finished()) {
            const auto file = editing_->file;
            editing_.reset();
            const bool chosenStays = rereadCatalog();
            // The panels of a level name it by its place in the list: shown
            // again for the same file.
            const std::size_t selected = menu_ ? menu_->selected() : 0;
            // The title, and any level panel whose level is gone, return to the title at the
            // edited file. When the catalog lacks that file, the title keeps its old row, and a
            // gone level's panel falls back to row 0.
            if (screen_ == Screen::title ||
                ((screen_ == Screen::level || screen_ == Screen::rename || screen_ == Screen::remove) &&
                 !chosenStays)) {
                showTitle(setup_.catalog.find(file).value_or(screen_ == Screen::title ? selected : 0));
            } else if (screen_ == Screen::level) {
                showLevel(chosen_, selected);
            } else if (screen_ == Screen::rename) {
                showRename(chosen_);
                menu_->select(selected);
            } else if (screen_ == Screen::remove) {
                showRemove(chosen_);
                menu_->select(selected);
            }
            // A non-empty end text shows as the note.
            if (!ended->empty() && menu_) menu_->setNote(*ended);
        }
    }
    // A record changed (a run's check came back): the screens that show it
    // are drawn again, the selection kept.
    if (setup_.progress != nullptr && setup_.progress->poll() && menu_) {
        const std::size_t selected = menu_->selected();
        if (screen_ == Screen::title) {
            showTitle(selected);
        } else if (screen_ == Screen::won) {
            showVictory();
            menu_->select(selected);
        }
    }
    const auto& game = get_game();
    // The sound's mood follows the game's moon, or has none without a game. While paused the mood
    // is left as it was.
    if (setup_.sound != nullptr && screen_ != Screen::paused) setup_.sound->mood(game ? &game->cues->moon : nullptr);
    // With no game, or while paused, the frame ends here: the ghost, the counts and the hints stay
    // as they are.
    if (!game || screen_ == Screen::paused) return;
    placeGhost();
    ++framesPlayed_;
    // The controls line comes off once controlsFrames frames have been shown.
    if (controls_->get_parent() != nullptr && framesPlayed_ >= controlsFrames) hintLayer_->removeChild(controls_);
    // The game's own panel says how to rewind; this says what else helps.
    const bool over = screen_ == Screen::playing && game->isPaused();
    // The hint is added or removed only when over differs from whether it is shown, so it is never
    // added twice.
    if (over != (gameOverHint_->get_parent() != nullptr)) {
        if (over) {
            hintLayer_->addChild(gameOverHint_);
        } else {
            hintLayer_->removeChild(gameOverHint_);
        }
    }
    // The frame on which the win is first seen sets the count to 0, and each later frame adds one.
    // The panel shows on the frame the count reaches victoryPanelDelay, if the screen is still
    // playing.
    if (!sinceVictory_) {
        if (wonAt_) sinceVictory_ = 0;
    } else if (++*sinceVictory_ == victoryPanelDelay && screen_ == Screen::playing) {
        showVictory();
    }
}

}  // namespace frontend
