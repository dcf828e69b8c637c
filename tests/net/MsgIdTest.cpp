/*
 * Pins the message ids and login result codes to literal numbers in one table, so renumbering a
 * constant in the header fails here.
 */
#include "net/MsgId.h"

#include <gtest/gtest.h>

#include <string>

// The socket protocol's ids are the server's: a client written against them
// must send and read exactly these numbers.
TEST(MsgIdTest, IdsAreTheProtocolsNumbers) {
    struct Case {
        const char* name;
        int value, want;
    };
    // The result codes are numbered apart from the ids, so both sets may hold the same value, as 1
    // and 2 do here.
    const Case cases[] = {
        {"MSGID_LOGINAPP_LOGIN", MSGID_LOGINAPP_LOGIN, 31},
        {"MSGID_BASEAPP_CLIENT_LOGIN", MSGID_BASEAPP_CLIENT_LOGIN, 32},
        {"MSGID_BASEAPP_CLIENT_RPCALL", MSGID_BASEAPP_CLIENT_RPCALL, 33},
        {"MSGID_CLIENT_LOGIN_RESP", MSGID_CLIENT_LOGIN_RESP, 1},
        {"MSGID_CLIENT_NOTIFY_ATTACH_BASEAPP", MSGID_CLIENT_NOTIFY_ATTACH_BASEAPP, 2},
        {"MSGID_CLIENT_ENTITY_ATTACHED", MSGID_CLIENT_ENTITY_ATTACHED, 3},
        {"MSGID_CLIENT_AVATAR_ATTRI_SYNC", MSGID_CLIENT_AVATAR_ATTRI_SYNC, 4},
        {"MSGID_CLIENT_RPC_RESP", MSGID_CLIENT_RPC_RESP, 5},
        {"ENUM_LOGIN_SUCCESS", ENUM_LOGIN_SUCCESS, 0},
        {"ENUM_LOGIN_RET_ACCOUNT_PASSWD_NOMATCH", ENUM_LOGIN_RET_ACCOUNT_PASSWD_NOMATCH, 1},
        {"ENUM_LOGIN_NO_SERVICE", ENUM_LOGIN_NO_SERVICE, 2},
    };
    // EXPECT keeps the loop going, so one run names all wrong constants.
    for (const Case& c : cases) EXPECT_EQ(c.value, c.want) << c.name;
}
