#pragma once
// The battle's shared enumerations: damage sources and the named states of
// zombies, projectiles, guns, big-move buttons and the battle screen's touch.
// Values are the game's own; Weapon 1 to 3 also index the weapon tables.

// Where a hit came from. none stands for a hit without a weapon (bullet
// pairing, splash, big moves).
enum class Weapon : int { none = 0, machine_gun = 1, rocket_gun = 2, connon = 3, turret = 4, hero = 5 };

// JUMP is the state at construction and has no behaviour of its own.
enum class zombie_state : int { DIE = 0, HIT = 1, MOVE = 2, ATTACK = 3, JUMP = 4 };

// The game keeps these two as the texts "READY" and "FLY"; bullet_state_name
// gives them back.
enum class bullet_state : int { ready = 0, fly = 1 };

// Nothing enters overheating; the lock-out is the gun's is_superheat flag.
enum class machinegun_state : int { cooling = 1, fire = 2, overheating = 3 };

// Nothing enters overheating.
enum class rocketgun_state : int { ready = 0, cooling = 1, fire = 2, overheating = 3 };

enum class missile_state : int { ready = 1, fly1 = 2, fly2 = 3 };

// Nothing enters overheating.
enum class connon_state : int { ready = 1, fire = 2, overheating = 3 };

enum class skill_state : int { ready = 1, cooling = 2 };

// The battle screen's touch state: what the finger that is down drives.
enum class dlgfight_state : int { normal = 0, mechineGun = 1, rocketGun = 2, connon = 3, skill = 4 };

constexpr const char* bullet_state_name(bullet_state s) { return s == bullet_state::ready ? "READY" : "FLY"; }
