#include "support/test_game.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace sy::test {

namespace {
std::atomic<int> counter{0};

// Under a test, every change to a hero record must go through a call that marks it, or the
// auto-save would leave it out: each checkpoint (every frame, every save, a game's end) fails
// the test for a member changed without one. Benchmarks run no test and keep no copies.
void check_record_marks_in_tests() {
    if (PlayerRecord::checking() || !::testing::UnitTest::GetInstance()->current_test_info()) return;
    PlayerRecord::set_reporter([](const std::string& member) {
        ADD_FAILURE() << "the hero record's member \"" << member << "\" changed without a mark";
    });
}
} // namespace

TempDir::TempDir(const std::string& tag) {
    _path = fs::temp_directory_path() /
            (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    fs::remove_all(_path);
    fs::create_directories(_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(_path, ec);
}

void TempDir::write(const std::string& rel, const std::string& text) const {
    const fs::path p = _path / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

TestGame::TestGame(Content content, double unix_now) : _user_dir("sy-user"), _clock(unix_now) {
    if (content == Content::Shipped) {
        _content_root = SHUANGYU_CONTENT_DIR;
    } else {
        _content_dir = std::make_unique<TempDir>("sy-content");
        _content_root = _content_dir->path();
    }
    _storage = std::make_unique<FileStorage>(_content_root.string(), _user_dir.path().string());
    check_record_marks_in_tests();
    make_game();
}

void TestGame::make_game() {
    _audio.made.clear();
    _game = std::make_unique<Game>(Platform{_clock, _rng, *_storage, _log, _vibrator});
    _game->use_audio(_audio);
    _game->game_manager().set_scene_host(&_host);
}

TestGame::~TestGame() {
    if (_game) _game->player().checkpoint();
}

void TestGame::make_private_content() {
    if (_content_dir) return;
    _content_dir = std::make_unique<TempDir>("sy-content");
    fs::copy(_content_root, _content_dir->path(), fs::copy_options::recursive);
    _content_root = _content_dir->path();
    _game.reset();
    // The storage keeps its root, so point a new one at the copy.
    _storage = std::make_unique<FileStorage>(_content_root.string(), _user_dir.path().string());
    make_game();
}

void TestGame::write_content(const std::string& rel, const std::string& text) {
    make_private_content();
    _content_dir->write(rel, text);
}

void TestGame::remove_content(const std::string& rel) {
    make_private_content();
    fs::remove_all(_content_root / rel);
}

void TestGame::write_user(const std::string& rel, const std::string& text) { _user_dir.write(rel, text); }

std::string TestGame::read_user(const std::string& rel) const {
    std::ifstream in(_user_dir.path() / rel, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TestGame::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        _clock.advance(dt);
        _game->game_manager().process(dt);
    }
}

} // namespace sy::test
