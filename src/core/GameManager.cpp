#include "core/GameManager.h"

#include "engine/KeyValueStore.h"

namespace {
eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }
} // namespace

GameManager& GameManager::getInstance() {
    static GameManager m;
    return m;
}

void GameManager::init() { UINum = 0; }

bool GameManager::getflage() const { return store().getBool("bool", false); }
void GameManager::setflag(bool value) { store().setBool("bool", value); }
bool GameManager::getOpenGameFirst() const { return store().getBool("GameFirst", false); }
void GameManager::setOpenGameFirst(bool value) { store().setBool("GameFirst", value); }
bool GameManager::getBgSongState() const { return store().getBool("BgSong", false); }
void GameManager::setBgSongState(bool value) { store().setBool("BgSong", value); }
bool GameManager::getEffSongState() const { return store().getBool("EffSong", false); }
void GameManager::setEffSongState(bool value) { store().setBool("EffSong", value); }
bool GameManager::getOpened() const { return store().getBool("isOpened", false); }
void GameManager::setOpened() { store().setBool("isOpened", true); }
