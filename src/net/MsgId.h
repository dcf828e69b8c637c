#pragma once
// Message ids of the game service's socket protocol. No client of that
// protocol exists yet; the ids are kept so one can be written against them.

// Client to server.
inline constexpr int MSGID_LOGINAPP_LOGIN = 31;
inline constexpr int MSGID_BASEAPP_CLIENT_LOGIN = 32;
inline constexpr int MSGID_BASEAPP_CLIENT_RPCALL = 33;

// Server to client.
inline constexpr int MSGID_CLIENT_LOGIN_RESP = 1;
inline constexpr int MSGID_CLIENT_NOTIFY_ATTACH_BASEAPP = 2;
inline constexpr int MSGID_CLIENT_ENTITY_ATTACHED = 3;
inline constexpr int MSGID_CLIENT_AVATAR_ATTRI_SYNC = 4;
inline constexpr int MSGID_CLIENT_RPC_RESP = 5;

// Answers of a login.
inline constexpr int ENUM_LOGIN_SUCCESS = 0;
inline constexpr int ENUM_LOGIN_RET_ACCOUNT_PASSWD_NOMATCH = 1;
inline constexpr int ENUM_LOGIN_NO_SERVICE = 2;
