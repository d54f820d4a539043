#include "framework/EasyUDPSocket.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QString>
#include <QUdpSocket>
#include <QVariant>

#include <net/if.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/Testing.h"
#include "framework/detail/Internal.h"
#include "framework/detail/Services.h"
#include "framework/qt/Runtime.h"

namespace fw {

namespace {

// Modulus of the group-name hash: 2^24, one value per address of the multicast block
// 224.0.0.0/4 (give or take the octet mixing below).
constexpr std::int32_t kHashBins = 16777216;
constexpr std::size_t kHeaderBytes = 8;
// A flood of datagrams must not keep the user interface from its other events.
constexpr int kMaxDatagramsPerPoll = 256;

test::UdpBackend g_headlessBackend = test::UdpBackend::Recording;

void PutBigEndian(std::string& out, std::uint32_t v) {
  out += static_cast<char>((v >> 24) & 0xFF);
  out += static_cast<char>((v >> 16) & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

std::int32_t GetBigEndian(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
  return static_cast<std::int32_t>(v);  // two's complement (well defined since C++20)
}

// One pass over dotted text as the class-D test reads it: decimal fields, an empty field 0.
// Fields are read saturating, so a long run of digits can't overflow. Returns false unless
// there are exactly four fields, the first in [firstLo, 255], the others in 0..255.
bool ParseDotted(const std::string& text, int firstLo, int firstHi, std::uint32_t& ipv4) {
  std::uint32_t fields[4] = {0, 0, 0, 0};
  int dots = 0;
  std::uint32_t value = 0;
  const auto closeField = [&]() {
    const std::uint32_t lo = dots == 0 ? static_cast<std::uint32_t>(firstLo) : 0;
    const std::uint32_t hi = dots == 0 ? static_cast<std::uint32_t>(firstHi) : 255;
    if (value < lo || value > hi || dots > 3) return false;
    fields[dots] = value;
    value = 0;
    return true;
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(c - '0'), 100000);
    } else if (c == '.') {
      if (!closeField()) return false;
      ++dots;
    } else {
      return false;
    }
  }
  if (dots != 3 || !closeField()) return false;
  ipv4 = (fields[0] << 24) | (fields[1] << 16) | (fields[2] << 8) | fields[3];
  return true;
}

bool IsMulticast(std::uint32_t ipv4) { return (ipv4 >> 28) == 0xE; }

// Code points of the name, lower-cased. ASCII by the ASCII rule (what the peer does too);
// beyond ASCII by Unicode's simple one-to-one lower-case mapping.
std::vector<char32_t> LowerCodePoints(const std::string& name) {
  std::vector<char32_t> out;
  const QList<uint> ucs4 = detail::ToQ(name).toUcs4();
  out.reserve(static_cast<std::size_t>(ucs4.size()));
  for (uint c : ucs4) {
    if (c < 128) {
      out.push_back(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    } else {
      out.push_back(QChar::toLower(static_cast<char32_t>(c)));
    }
  }
  return out;
}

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

struct EasyUDPSocket::Impl {
  enum class Kind { Live, Loopback, Recording };
  Kind kind = Kind::Live;
  QUdpSocket* sock = nullptr;  // owned; null while unbound and in the recording fake
  bool recordingBound = false;
  int port = 0;
  int lastError = NoError;
  bool sendToSelf = true;
  int routerHops = 1;
  // Our own calls test their results themselves; the socket's error signal is passed on
  // only for what it reports by itself (a failed write, a read error).
  bool quiet = false;
  int signalDepth = 0;
  // Cleared when the object goes away, so a handler that deletes it ends the loop it ran in.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // Datagrams wait in the socket until a safe point may raise their messages.
  bool readHeldBack = false;

  // Datagrams are waiting. Their messages run the owner's handlers: never inside a wait that
  // pumps events, nor inside a handler's nested event loop (a message box); then they stay
  // queued in the socket and are read at the next safe point.
  void readable(EasyUDPSocket& self) {
    if (!sock) return;
    if (detail::InsidePump() || detail::DispatchDepth() > 0) {
      if (readHeldBack) return;
      readHeldBack = true;
      detail::AtSafePoint([this, &self, alive = alive] {
        if (!*alive) return;
        readHeldBack = false;
        readable(self);
      });
      return;
    }
    ++signalDepth;
    std::shared_ptr<bool> stillAlive = alive;
    detail::Guarded("EasyUDPSocket.DataAvailable", [&self] { self.Poll(); });
    if (*stillAlive) --signalDepth;
  }

  void record(const std::string& line) {
    if (detail::Headless()) test::Recorded().udpLog.push_back(line);
  }

  // Joins or leaves a group address; false when the live socket refuses. The loopback backend
  // takes no membership: nothing may leave this machine in a test.
  bool changeMembership(const std::string& address, bool join) {
    record((join ? "join " : "leave ") + address);
    if (kind != Kind::Live) return true;
    std::uint32_t ip = 0;
    ParseDotted(address, 224, 239, ip);
    quiet = true;
    const bool ok = join ? sock->joinMulticastGroup(QHostAddress(ip))
                         : sock->leaveMulticastGroup(QHostAddress(ip));
    quiet = false;
    return ok;
  }


  void dropSocket() {
    if (!sock) return;
    QUdpSocket* s = std::exchange(sock, nullptr);
    s->disconnect();
    s->close();
    // Deleting a socket inside its own signal is not allowed; the event loop does it later.
    if (signalDepth > 0) {
      s->deleteLater();
    } else {
      delete s;
    }
  }
};

EasyUDPSocket::EasyUDPSocket() : d_(std::make_unique<Impl>()) {
  if (detail::Headless()) {
    switch (g_headlessBackend) {
      case test::UdpBackend::Loopback:
        d_->kind = Impl::Kind::Loopback;
        break;
      case test::UdpBackend::Live:
        // Looked at again for every socket: a test must never reach a real network.
        d_->kind = test::OnlyLoopbackNetwork() ? Impl::Kind::Live : Impl::Kind::Recording;
        break;
      case test::UdpBackend::Recording:
        d_->kind = Impl::Kind::Recording;
        break;
    }
  }
}

EasyUDPSocket::~EasyUDPSocket() {
  *d_->alive = false;
  d_->dropSocket();
}

void EasyUDPSocket::RaiseError(int code) {
  d_->lastError = code;
  Event_Error(code);
}

// --- binding ----------------------------------------------------------------------------------

void EasyUDPSocket::Bind(int port) {
  Close();
  d_->port = port;
  d_->lastError = NoError;
  d_->record("bind " + std::to_string(port));

  if (port < 0 || port > 65535) {
    RaiseError(InvalidPort);
  } else if (d_->kind == Impl::Kind::Recording) {
    d_->recordingBound = true;
  } else {
    auto* s = new QUdpSocket();
    d_->sock = s;
    const QHostAddress local = d_->kind == Impl::Kind::Loopback ? QHostAddress(QHostAddress::LocalHost)
                                                                 : QHostAddress(QHostAddress::AnyIPv4);
    d_->quiet = true;
    const bool ok =
        s->bind(local, static_cast<quint16>(port), QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    d_->quiet = false;
    if (!ok) {
      const int code = MapError(s->error());
      d_->dropSocket();
      RaiseError(code);
    } else {
      d_->port = s->localPort();
      std::shared_ptr<bool> alive = d_->alive;
      QObject::connect(s, &QUdpSocket::readyRead, s, [this, alive] {
        if (*alive) d_->readable(*this);
      });
      QObject::connect(s, &QUdpSocket::errorOccurred, s, [this, alive](QAbstractSocket::SocketError e) {
        if (!*alive || d_->quiet) return;
        ++d_->signalDepth;
        detail::Guarded("EasyUDPSocket.Error", [this, e] { RaiseError(MapError(e)); });
        if (*alive) --d_->signalDepth;
      });
    }
  }

  // Set whether or not binding worked; a bound socket takes them at once.
  SetSendToSelf(true);
  SetRouterHops(255);
}

bool EasyUDPSocket::IsConnected() const { return d_->sock != nullptr || d_->recordingBound; }
int EasyUDPSocket::Port() const { return d_->port; }
int EasyUDPSocket::LastErrorCode() const { return d_->lastError; }
bool EasyUDPSocket::SendToSelf() const { return d_->sendToSelf; }
int EasyUDPSocket::RouterHops() const { return d_->routerHops; }

void EasyUDPSocket::SetSendToSelf(bool on) {
  d_->sendToSelf = on;
  if (d_->sock) d_->sock->setSocketOption(QAbstractSocket::MulticastLoopbackOption, on ? 1 : 0);
}

void EasyUDPSocket::SetRouterHops(int hops) {
  d_->routerHops = std::clamp(hops, 0, 255);
  if (d_->sock) d_->sock->setSocketOption(QAbstractSocket::MulticastTtlOption, d_->routerHops);
}

void EasyUDPSocket::Close() {
  d_->dropSocket();
  d_->recordingBound = false;
  mBuffers.clear();
}

// --- group membership -------------------------------------------------------------------------

void EasyUDPSocket::Register(const std::string& groupName) {
  if (IsConnected() && !d_->changeMembership(HashGroupNameToIP(groupName), true)) RaiseError(JoinFailed);
}

void EasyUDPSocket::Unregister(const std::string& groupName) {
  if (IsConnected() && !d_->changeMembership(HashGroupNameToIP(groupName), false)) RaiseError(LeaveFailed);
}

// --- sending ----------------------------------------------------------------------------------

void EasyUDPSocket::SendMessageToGroup(const std::string& groupName, std::int32_t command, const std::string& data) {
  if (!IsConnected()) return;
  const std::string address = HashGroupNameToIP(groupName);
  std::uint32_t ip = 0;
  // The group address is a multicast address by construction; a name can never steer a
  // message to one machine.
  if (!ParseDotted(address, 224, 239, ip) || !IsMulticast(ip)) ip = 0;
  Send(groupName, address, ip, command, data);
}

void EasyUDPSocket::SendMessageToIndividual(const std::string& address, std::int32_t command,
                                            const std::string& data) {
  if (!IsConnected()) return;
  QHostAddress a;
  std::uint32_t ip = 0;
  if (a.setAddress(detail::ToQ(address)) && a.protocol() == QAbstractSocket::IPv4Protocol) ip = a.toIPv4Address();
  Send({}, address, ip, command, data);
}

void EasyUDPSocket::Send(const std::string& group, const std::string& address, std::uint32_t ipv4,
                         std::int32_t command, const std::string& data) {
  const std::string packet = CreatePacket(command, data);
  if (packet.empty()) {
    RaiseError(DatagramTooLarge);
    return;
  }
  if (ipv4 == 0) {
    RaiseError(NetworkError);
    return;
  }
  if (detail::Headless()) {
    test::UdpDatagram sent{group, address, d_->port, command, packet};
    sent.sendToSelf = d_->sock ? d_->sock->socketOption(QAbstractSocket::MulticastLoopbackOption).toInt() != 0
                               : d_->sendToSelf;
    sent.routerHops = d_->sock ? d_->sock->socketOption(QAbstractSocket::MulticastTtlOption).toInt() : d_->routerHops;
    test::Recorded().udp.push_back(sent);
    d_->record("send " + address + ":" + std::to_string(d_->port));
  }
  if (!d_->sock) return;  // the recording fake

  // Live: to the address at our own port. Loopback: to ourselves, never anywhere else.
  const QHostAddress to = d_->kind == Impl::Kind::Loopback ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(ipv4);
  // UDP sockets don't buffer: the datagram is with the system when this returns, so the
  // socket may go right after. A failure arrives through errorOccurred.
  d_->sock->writeDatagram(packet.data(), static_cast<qint64>(packet.size()), to, static_cast<quint16>(d_->port));
}

std::string EasyUDPSocket::CreatePacket(std::int32_t command, const std::string& data) {
  if (data.size() > kMaxDatagramBytes - kHeaderBytes) return {};
  std::string packet;
  packet.reserve(kHeaderBytes + data.size());
  PutBigEndian(packet, static_cast<std::uint32_t>(kHeaderBytes + data.size()));
  PutBigEndian(packet, static_cast<std::uint32_t>(command));
  packet += data;
  return packet;
}

// --- group addresses --------------------------------------------------------------------------

bool EasyUDPSocket::IsClassDAddress(const std::string& text) {
  std::uint32_t ip = 0;
  return ParseDotted(text, 224, 239, ip);
}

std::string EasyUDPSocket::HashGroupNameToIP(const std::string& groupName) {
  if (IsClassDAddress(groupName)) return groupName;

  // h = h * 31 + code, wrapping in 32 bits.
  std::uint32_t sum = 0;
  for (char32_t c : LowerCodePoints(groupName)) sum = sum * 31u + static_cast<std::uint32_t>(c);
  // The remainder keeps the sign of the wrapped sum (C++ division truncates toward zero).
  const std::int32_t h = static_cast<std::int32_t>(sum) % kHashBins;

  const auto u = static_cast<std::uint32_t>(h);
  const unsigned b0 = u & 0xFF, b1 = (u >> 8) & 0xFF, b2 = (u >> 16) & 0xFF, b3 = (u >> 24) & 0xFF;
  const unsigned o1 = ((b3 + b1) % 16) + 224;
  const unsigned o2 = (b2 + b1) % 256;
  const unsigned o3 = (b0 + b1) % 256;
  const unsigned o4 = (2 * b0) % 256;
  return std::to_string(o1) + "." + std::to_string(o2) + "." + std::to_string(o3) + "." + std::to_string(o4);
}

// --- receiving --------------------------------------------------------------------------------

void EasyUDPSocket::Poll() {
  if (!d_->sock) return;
  std::vector<std::pair<std::string, std::string>> datagrams;
  while (d_->sock->hasPendingDatagrams() && static_cast<int>(datagrams.size()) < kMaxDatagramsPerPoll) {
    const QNetworkDatagram dg = d_->sock->receiveDatagram();
    if (!dg.isValid()) break;
    const QByteArray bytes = dg.data();
    datagrams.emplace_back(AddressText(dg.senderAddress()),
                           std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  for (auto& [from, bytes] : datagrams) mBuffers[from] += bytes;
  ProcessData();
}

void EasyUDPSocket::DatagramArrived(const std::string& from, const std::string& bytes) {
  mBuffers[from] += bytes;
  ProcessData();
}

bool EasyUDPSocket::CheckForSingleMessage(std::string& pending, std::int32_t& command, std::string& data) {
  if (pending.size() < 4) return false;  // the length is not all here yet
  const std::int32_t length = GetBigEndian(pending, 0);
  if (length < static_cast<std::int32_t>(kHeaderBytes) || length > kMaxReceivedMessageBytes) {
    // No message can begin here, and nothing tells where the next one would: start afresh.
    pending.clear();
    return false;
  }
  if (pending.size() < static_cast<std::size_t>(length)) return false;
  command = GetBigEndian(pending, 4);
  data = pending.substr(kHeaderBytes, static_cast<std::size_t>(length) - kHeaderBytes);
  pending.erase(0, static_cast<std::size_t>(length));
  return true;
}

void EasyUDPSocket::ProcessData() {
  // A handler that polls again only adds bytes; the passes already running pick them up.
  if (processing_) return;
  processing_ = true;
  std::shared_ptr<bool> alive = d_->alive;

  bool took = true;
  while (took) {
    took = false;
    std::vector<std::string> senders;
    for (const auto& [from, pending] : mBuffers) senders.push_back(from);
    for (const std::string& from : senders) {
      auto it = mBuffers.find(from);
      if (it == mBuffers.end()) continue;
      std::int32_t command = 0;
      std::string data;
      const bool whole = CheckForSingleMessage(it->second, command, data);
      if (it->second.empty()) mBuffers.erase(it);
      if (!whole) continue;
      took = true;
      try {
        Event_ReceivedMessage(from, command, data);
      } catch (...) {
        if (*alive) processing_ = false;
        throw;
      }
      if (!*alive) return;  // the handler let go of this socket
    }
  }
  processing_ = false;
}

// --- headless controls ------------------------------------------------------------------------

namespace test {

bool OnlyLoopbackNetwork() {
  // The kernel's own list for this process's network namespace (unlike /sys, which shows the
  // namespace it was mounted in).
  struct if_nameindex* names = ::if_nameindex();
  if (!names) return false;
  bool loopbackOnly = true;
  int count = 0;
  for (struct if_nameindex* n = names; n->if_index != 0 && n->if_name; ++n, ++count) {
    if (std::string(n->if_name) != "lo") loopbackOnly = false;
  }
  ::if_freenameindex(names);
  return loopbackOnly && count == 1;
}

bool SetUdpBackend(UdpBackend backend) {
  if (backend == UdpBackend::Live && !OnlyLoopbackNetwork()) {
    g_headlessBackend = UdpBackend::Recording;
    return false;
  }
  g_headlessBackend = backend;
  return true;
}

}  // namespace test

namespace detail {
void ResetUdp() { g_headlessBackend = test::UdpBackend::Recording; }
}  // namespace detail

}  // namespace fw
