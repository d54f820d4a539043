#pragma once
// A message channel on a real UDP socket: the live program's, bound to every interface, taking
// group memberships and sending where it is told. Framework-private.
#include <QHostAddress>

#include <memory>

#include "framework/platform/Platform.h"

class QUdpSocket;

namespace fw::platform {

class NetworkChannel : public MessageChannel {
 public:
  NetworkChannel();
  ~NetworkChannel() override;

  int Bind(int port) override;
  int Port() const override;
  bool ChangeMembership(std::uint32_t group, bool join) override;
  void SetSendToSelf(bool on) override;
  void SetRouterHops(int hops) override;
  bool SendsToSelf() const override;
  int RouterHopsNow() const override;
  void Send(const std::string& packet, std::uint32_t ipv4, int port) override;
  std::vector<std::pair<std::string, std::string>> Receive(int most) override;

 protected:
  // Where the socket binds, whether it takes group memberships, and where a datagram for
  // `ipv4` really goes. A test's channel pins them to loopback.
  virtual QHostAddress BindAddress() const { return QHostAddress(QHostAddress::AnyIPv4); }
  virtual bool TakesMembership() const { return true; }
  virtual QHostAddress Destination(std::uint32_t ipv4) const { return QHostAddress(ipv4); }

 private:
  QUdpSocket* sock_ = nullptr;
  // Our own calls test their results themselves; the socket's error signal is passed on only
  // for what it reports by itself (a failed write, a read error).
  bool quiet_ = false;
  int signalDepth_ = 0;
  // Cleared when the channel goes away, so a signal whose handler dropped it ends at once.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fw::platform
