#pragma once
// speech-dispatcher, the Linux speech service, can be left wedged by an
// earlier client (seen after speaking with no sound server: the service
// never finishes shutting down). It still takes connections but never
// answers, and its client library then waits for ever, which would hang the
// program at start. So before the engine is created, the service is asked
// one question with a time limit.

#include <QString>

namespace announce {

// Where the client library connects: SPEECHD_ADDRESS "unix_socket:PATH",
// otherwise speech-dispatcher/speechd.sock in the user's runtime folder
// (the cache folder where no runtime folder is set). Empty for an address
// that is no local socket.
QString speechServiceSocket();

enum class SpeechServiceState {
    Answers, // a service listens and answers
    Wedged,  // a service takes the call but does not answer within the limit
    Absent,  // nothing listens at the socket
};

SpeechServiceState probeSpeechService(int timeoutMs);

// False only when a service listens at the socket and does not answer within
// timeoutMs. Where none listens, the client library starts a fresh one.
bool speechServiceAnswers(int timeoutMs);

} // namespace announce
