// A message channel on a real UDP socket (QUdpSocket).
#include "framework/platform/NetworkChannel.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>

#include <algorithm>

#include "framework/EasyUDPSocket.h"
#include "framework/qt/Runtime.h"

namespace fw::platform {

namespace {

// Only three Qt errors have a code of their own. Network, host, address-availability and temporary
// errors all become NetworkError, and any other error becomes OtherError.
int MapError(QAbstractSocket::SocketError e) {
  switch (e) {
    case QAbstractSocket::AddressInUseError:
      return EasyUDPSocket::AddressInUse;
    case QAbstractSocket::SocketAccessError:
      return EasyUDPSocket::AccessDenied;
    case QAbstractSocket::DatagramTooLargeError:
      return EasyUDPSocket::DatagramTooLarge;
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::SocketAddressNotAvailableError:
    case QAbstractSocket::TemporaryError:
      return EasyUDPSocket::NetworkError;
    default:
      return EasyUDPSocket::OtherError;
  }
}

std::string AddressText(const QHostAddress& a) {
  bool ok = false;
  const quint32 v4 = a.toIPv4Address(&ok);  // also unwraps ::ffff:a.b.c.d
  return detail::FromQ(ok ? QHostAddress(v4).toString() : a.toString());
}

}  // namespace

NetworkChannel::NetworkChannel() = default;

// Clearing the shared flag first makes any readyRead or errorOccurred lambda still running further
// up the stack return without touching this object; disconnecting stops any later signal from
// reaching it at all.
NetworkChannel::~NetworkChannel() {
  *alive_ = false;
  if (!sock_) return;
  sock_->disconnect();
  sock_->close();
  // Deleting a socket inside its own signal is not allowed; the event loop does it later.
  if (signalDepth_ > 0) {
    sock_->deleteLater();
  } else {
    delete sock_;
  }
}

// On failure the new socket is deleted, sock_ keeps its old value, and only the mapped code comes
// back.
int NetworkChannel::Bind(int port) {
  auto* s = new QUdpSocket();
  quiet_ = true;
  const bool ok =
      s->bind(BindAddress(), static_cast<quint16>(port), QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
  quiet_ = false;
  if (!ok) {
    const int code = MapError(s->error());
    delete s;
    return code;
  }
  sock_ = s;
  // Each lambda holds its own copy of the flag, so it can still read it after the channel has been
  // destroyed.
  std::shared_ptr<bool> alive = alive_;
  QObject::connect(s, &QUdpSocket::readyRead, s, [this, alive] {
    if (!*alive || !readable) return;
    ++signalDepth_;
    auto handler = readable;  // the handler may drop this channel
    handler();
    // If the handler destroyed the channel, `this` is gone, so the depth is only touched while the
    // flag still holds.
    if (*alive) --signalDepth_;
  });
  QObject::connect(s, &QUdpSocket::errorOccurred, s, [this, alive](QAbstractSocket::SocketError e) {
    // An error raised during one of the channel's own membership changes is dropped here, since
    // that call reports its result itself.
    if (!*alive || quiet_ || !failed) return;
    ++signalDepth_;
    auto handler = failed;
    handler(MapError(e));
    if (*alive) --signalDepth_;
  });
  return EasyUDPSocket::NoError;
}

// An unbound channel reports port 0.
int NetworkChannel::Port() const { return sock_ ? sock_->localPort() : 0; }

bool NetworkChannel::ChangeMembership(std::uint32_t group, bool join) {
  // A channel that takes no memberships reports success without a socket, so joining or leaving
  // works even before Bind.
  if (!TakesMembership()) return true;  // nothing may leave the machine
  if (!sock_) return false;
  quiet_ = true;
  const bool ok = join ? sock_->joinMulticastGroup(QHostAddress(group)) : sock_->leaveMulticastGroup(QHostAddress(group));
  quiet_ = false;
  return ok;
}

void NetworkChannel::SetSendToSelf(bool on) {
  if (sock_) sock_->setSocketOption(QAbstractSocket::MulticastLoopbackOption, on ? 1 : 0);
}

void NetworkChannel::SetRouterHops(int hops) {
  if (sock_) sock_->setSocketOption(QAbstractSocket::MulticastTtlOption, hops);
}

bool NetworkChannel::SendsToSelf() const {
  return sock_ && sock_->socketOption(QAbstractSocket::MulticastLoopbackOption).toInt() != 0;
}

int NetworkChannel::RouterHopsNow() const {
  return sock_ ? sock_->socketOption(QAbstractSocket::MulticastTtlOption).toInt() : 0;
}

void NetworkChannel::Send(const std::string& packet, std::uint32_t ipv4, int port) {
  if (!sock_) return;
  // UDP sockets don't buffer: the datagram is with the system when this returns, so the
  // socket may go right after. A failure arrives through errorOccurred.
  sock_->writeDatagram(packet.data(), static_cast<qint64>(packet.size()), Destination(ipv4), static_cast<quint16>(port));
}

// Reading stops at `most` datagrams, when none are pending, or at the first invalid one. A `most`
// of zero or less returns an empty list.
std::vector<std::pair<std::string, std::string>> NetworkChannel::Receive(int most) {
  std::vector<std::pair<std::string, std::string>> datagrams;
  while (sock_ && sock_->hasPendingDatagrams() && static_cast<int>(datagrams.size()) < most) {
    const QNetworkDatagram dg = sock_->receiveDatagram();
    if (!dg.isValid()) break;
    const QByteArray bytes = dg.data();
    datagrams.emplace_back(AddressText(dg.senderAddress()),
                           std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return datagrams;
}

}  // namespace fw::platform
