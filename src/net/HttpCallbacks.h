#pragma once
// Reply handlers of the game service's requests, one per request, each taking
// the reply's status (0 is success) and body (JSON text on success).
//
// - A success that carries a numeric `stime` stores it as the last server
//   time (GameManager) before it calls a screen; the login stores it after
//   the stamina refill.
// - A failure writes the handler and the status to the console, then goes to
//   its failure screen, if any. A status-0 body that is not JSON of the kind
//   expected counts as a failure, with its own console line.
// - Screens are reached through ServiceScreens::shared(); arguments go as a
//   JSON list.
#include <string>

void reg_callback_by_http(int status, const std::string& body);
void login_callback_by_http(int status, const std::string& body);
void connect_callback_by_http(int status, const std::string& body);
void play_start_callback_by_http(int status, const std::string& body);
void play_end_callback_by_http(int status, const std::string& body);
void get_ranking1_callback_by_http(int status, const std::string& body);
void get_ranking2_callback_by_http(int status, const std::string& body);
void get_tower_callback_by_http(int status, const std::string& body);
void buy_item_callback_by_http(int status, const std::string& body);
void buy_gold_callback_by_http(int status, const std::string& body);
void use_gold_callback_by_http(int status, const std::string& body);
void chat_enter_callback_by_http(int status, const std::string& body);
void chat_leave_callback_by_http(int status, const std::string& body);
void chat_send_callback_by_http(int status, const std::string& body);
void chat_getmsg_callback_by_http(int status, const std::string& body);
void friend_add_callback_by_http(int status, const std::string& body);
void friend_del_callback_by_http(int status, const std::string& body);
void friend_list_callback_by_http(int status, const std::string& body);
void mail_list_callback_by_http(int status, const std::string& body);
void mail_send_callback_by_http(int status, const std::string& body);
