#pragma once
// The socket that carries the result report to the score collector. It handles none of the
// socket's events: a report that cannot be sent is dropped without a word to the player.
#include "framework/net/EasyUDPSocket.h"

class myEasyUDPSocket : public fw::EasyUDPSocket {
 public:
  myEasyUDPSocket();
};
