/*
 * Gives the result-report socket a defaulted constructor; everything else is inherited.
 */
#include "scores/myEasyUDPSocket.h"

myEasyUDPSocket::myEasyUDPSocket() = default;
