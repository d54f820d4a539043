#include "framework/EasyUDPSocket.h"

#include <QChar>
#include <QHostAddress>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/detail/Internal.h"
#include "framework/platform/Platform.h"
#include "framework/qt/Runtime.h"

namespace fw {

namespace {

// Modulus of the group-name hash: 2^24, one value per address of the multicast block
// 224.0.0.0/4 (give or take the octet mixing below).
constexpr std::int32_t kHashBins = 16777216;
constexpr std::size_t kHeaderBytes = 8;
// A flood of datagrams must not keep the user interface from its other events.
constexpr int kMaxDatagramsPerPoll = 256;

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

}  // namespace

struct EasyUDPSocket::Impl {
  std::unique_ptr<platform::MessageChannel> channel;  // while bound
  int port = 0;
  int lastError = NoError;
  bool sendToSelf = true;
  int routerHops = 1;
  // Cleared when the object goes away, so a handler that deletes it ends the loop it ran in.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // Datagrams wait in the socket until a safe point may raise their messages.
  bool readHeldBack = false;

  // Datagrams are waiting. Their messages run the owner's handlers: never inside a wait that
  // pumps events, nor inside a handler's nested event loop (a message box); then they stay
  // queued in the socket and are read at the next safe point.
  void readable(EasyUDPSocket& self) {
    if (!channel) return;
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
    detail::Guarded("EasyUDPSocket.DataAvailable", [&self] { self.Poll(); });
  }

  static void Did(const std::string& operation) { platform::Current().MessageSocketDid(operation); }

  // Joins or leaves a group address; false when the socket refuses.
  bool changeMembership(const std::string& address, bool join) {
    Did((join ? "join " : "leave ") + address);
    std::uint32_t ip = 0;
    ParseDotted(address, 224, 239, ip);
    return channel->ChangeMembership(ip, join);
  }
};

EasyUDPSocket::EasyUDPSocket() : d_(std::make_unique<Impl>()) {}

EasyUDPSocket::~EasyUDPSocket() {
  *d_->alive = false;
  d_->channel.reset();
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
  Impl::Did("bind " + std::to_string(port));

  if (port < 0 || port > 65535) {
    RaiseError(InvalidPort);
  } else {
    auto channel = platform::Current().NewMessageChannel();
    if (const int code = channel->Bind(port); code != NoError) {
      RaiseError(code);
    } else {
      d_->channel = std::move(channel);
      d_->port = d_->channel->Port();
      std::shared_ptr<bool> alive = d_->alive;
      d_->channel->readable = [this, alive] {
        if (*alive) d_->readable(*this);
      };
      d_->channel->failed = [this, alive](int code) {
        if (*alive) detail::Guarded("EasyUDPSocket.Error", [this, code] { RaiseError(code); });
      };
    }
  }

  // Set whether or not binding worked; a bound socket takes them at once.
  SetSendToSelf(true);
  SetRouterHops(255);
}

bool EasyUDPSocket::IsConnected() const { return d_->channel != nullptr; }
int EasyUDPSocket::Port() const { return d_->port; }
int EasyUDPSocket::LastErrorCode() const { return d_->lastError; }
bool EasyUDPSocket::SendToSelf() const { return d_->sendToSelf; }
int EasyUDPSocket::RouterHops() const { return d_->routerHops; }

void EasyUDPSocket::SetSendToSelf(bool on) {
  d_->sendToSelf = on;
  if (d_->channel) d_->channel->SetSendToSelf(on);
}

void EasyUDPSocket::SetRouterHops(int hops) {
  d_->routerHops = std::clamp(hops, 0, 255);
  if (d_->channel) d_->channel->SetRouterHops(d_->routerHops);
}

void EasyUDPSocket::Close() {
  d_->channel.reset();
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
  platform::Platform& p = platform::Current();
  p.MessageSent({group, address, d_->port, command, packet, d_->channel->SendsToSelf(), d_->channel->RouterHopsNow()});
  Impl::Did("send " + address + ":" + std::to_string(d_->port));
  // To the address at our own port.
  d_->channel->Send(packet, ipv4, d_->port);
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
  if (!d_->channel) return;
  for (auto& [from, bytes] : d_->channel->Receive(kMaxDatagramsPerPoll)) mBuffers[from] += bytes;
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

}  // namespace fw
