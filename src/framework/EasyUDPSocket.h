#pragma once
// The message socket: group messages (a command number with a string of data bytes) among the
// members of a named group on the local network. A group name stands for an IPv4 multicast
// address by a fixed hash, so programs that use the same name meet in the same group; the
// hash, the port use and the message layout are shared with other programs (the score
// collector) and must not change.
//
// One message is one UDP datagram:
//   offset 0: total length, big-endian signed 32-bit, 8 + number of data bytes
//   offset 4: command, big-endian signed 32-bit
//   offset 8: the data bytes, nothing after them
//
// Nothing here blocks, throws or shows anything: a failed operation sets LastErrorCode and
// raises Event_Error, which does nothing unless a subclass handles it.
//
// The socket itself is the platform's: live, a real socket with group messages on the default
// multicast interface. (The test support library has a recording fake and a socket pinned to
// loopback.)
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace fw {

class EasyUDPSocket {
 public:
  // LastErrorCode values.
  enum ErrorCode : int {
    NoError = 0,
    AddressInUse = 1,
    AccessDenied = 2,
    InvalidPort = 3,
    JoinFailed = 4,
    LeaveFailed = 5,
    DatagramTooLarge = 6,
    NetworkError = 7,  // no route, network down, host unreachable
    OtherError = 99,
  };

  // Largest datagram an IPv4 UDP socket can send; a bigger message is refused.
  static constexpr std::size_t kMaxDatagramBytes = 65507;
  // A received message that declares itself longer than this is treated as garbage.
  static constexpr std::int32_t kMaxReceivedMessageBytes = 16 * 1024 * 1024;

  EasyUDPSocket();
  virtual ~EasyUDPSocket();  // closes the socket
  EasyUDPSocket(const EasyUDPSocket&) = delete;
  EasyUDPSocket& operator=(const EasyUDPSocket&) = delete;

  // Binds the socket to the local port for sending and receiving (0: any free port). Shared
  // with other programs on this machine, so a receiver here may listen on the same port. On
  // failure raises Event_Error and stays unbound. Either way then turns SendToSelf on and sets
  // RouterHops to 255.
  void Bind(int port);
  // Joins the group's multicast address. Only on a bound socket.
  void Register(const std::string& groupName);
  // Leaves the group's multicast address. Only on a bound socket.
  void Unregister(const std::string& groupName);
  // Sends one message to the group's address at this socket's own port. Only on a bound
  // socket; an unbound socket sends nothing and reports nothing.
  void SendMessageToGroup(const std::string& groupName, std::int32_t command, const std::string& data);
  // The same to one IPv4 address given as dotted text, unchanged.
  void SendMessageToIndividual(const std::string& address, std::int32_t command, const std::string& data);

  // Reads every datagram waiting now and raises the messages they complete. Never waits.
  // (Live, waiting datagrams are read from the event loop as well.)
  void Poll();
  // Unbinds; pending partial messages are dropped. The destructor does the same.
  void Close();

  bool IsConnected() const;  // bound
  int Port() const;          // the bound local port, else the last port asked for
  int LastErrorCode() const;
  // Whether group messages sent from this machine reach its own members of the group.
  bool SendToSelf() const;
  void SetSendToSelf(bool on);
  // The multicast hop limit of sent datagrams (0..255).
  int RouterHops() const;
  void SetRouterHops(int hops);

  // The group address of a group name, as dotted text: a name that already is a class-D
  // address (224..239 first field, see IsClassDAddress) unchanged, else the hash of the
  // lower-cased name. Always a multicast address, whatever the name holds.
  static std::string HashGroupNameToIP(const std::string& groupName);
  // Four dot-separated decimal fields, the first 224..239, the others 0..255; an empty field
  // counts as 0. Nothing else (no blanks, signs, or other characters) is allowed.
  static bool IsClassDAddress(const std::string& text);
  // The datagram of one message. Data longer than kMaxDatagramBytes - 8 cannot be framed and
  // yields an empty string.
  static std::string CreatePacket(std::int32_t command, const std::string& data);

 protected:
  // A socket operation failed; code is LastErrorCode().
  virtual void Event_Error(int code) { (void)code; }
  // One whole message arrived; from is the sender's dotted IPv4 address.
  virtual void Event_ReceivedMessage(const std::string& from, std::int32_t command, const std::string& data) {
    (void)from, (void)command, (void)data;
  }

  // One datagram read from the sender `from`: its bytes join that sender's pending bytes and
  // every whole message they hold is raised, in the order sent.
  void DatagramArrived(const std::string& from, const std::string& bytes);

 private:
  void ProcessData();
  // Cuts the first message out of one sender's pending bytes when it is whole. Bytes that
  // cannot begin a message (a length below 8 or above the limit) are dropped.
  static bool CheckForSingleMessage(std::string& pending, std::int32_t& command, std::string& data);
  void RaiseError(int code);
  // Writes one message to ipv4 (host order; 0 when the address text is not one) at this
  // socket's own port. group is empty for a message to one address.
  void Send(const std::string& group, const std::string& address, std::uint32_t ipv4, std::int32_t command,
            const std::string& data);

  // For each sender's address, the bytes that do not yet form a whole message.
  std::map<std::string, std::string> mBuffers;
  bool processing_ = false;

  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace fw
