#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/platform.h"
#include "support/recording_audio.h"

namespace sy::test {

// A temporary folder removed when the test ends.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "sy");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    // Writes a file below the folder, making its parents.
    void write(const std::string& rel, const std::string& text) const;

private:
    std::filesystem::path _path;
};

// Where the content of the build comes from.
enum class Content {
    Shipped, // the game's own content folder
    Empty,   // an empty temporary folder (fixtures add files to it)
};

// A whole game on temporary folders, a manual clock (2026-01-01 00:00 at UTC+8 unless
// set), a seeded random source, a captured log and a recording vibrator.
class TestGame {
public:
    explicit TestGame(Content content = Content::Shipped, double unix_now = 1767196800.0);
    ~TestGame();

    Game& game() { return *_game; }
    GameManager& gm() { return _game->game_manager(); }
    PlayerRecord& player() { return _game->player(); }
    ManualClock& clock() { return _clock; }
    SeededRandom& rng() { return _rng; }
    CaptureLog& log() { return _log; }
    RecordingVibrator& vibrator() { return _vibrator; }
    FileStorage& storage() { return *_storage; }
    HeadlessSceneHost& host() { return _host; }
    // The sound players the game made (a load of private content makes them anew).
    RecordingAudio& audio() { return _audio; }

    // Content fixtures: write a file into the content folder. With Content::Shipped this
    // first copies the shipped content into a private folder so the source stays clean.
    void write_content(const std::string& rel, const std::string& text);
    void remove_content(const std::string& rel);
    // Writes a file into the user data folder.
    void write_user(const std::string& rel, const std::string& text);
    std::string read_user(const std::string& rel) const;

    // Runs start-up.
    void start() { _game->start(); }
    // Advances the clock and runs n frames of dt seconds.
    void frames(int n, double dt = 1.0 / 60.0);
    // Waits for the auto-save's writer thread and reports what it wrote, as the next
    // frame would: for a test that reads the slot file right after an auto-save.
    void settle_saves() { _game->save_manager().finish_pending_saves(); }

    const std::filesystem::path& content_root() const { return _content_root; }
    const std::filesystem::path& user_root() const { return _user_dir.path(); }

private:
    void make_private_content();
    void make_game();

    TempDir _user_dir;
    std::unique_ptr<TempDir> _content_dir;
    std::filesystem::path _content_root;
    ManualClock _clock;
    SeededRandom _rng{12345};
    CaptureLog _log;
    RecordingVibrator _vibrator;
    std::unique_ptr<FileStorage> _storage;
    HeadlessSceneHost _host;
    RecordingAudio _audio;
    std::unique_ptr<Game> _game;
};

} // namespace sy::test
