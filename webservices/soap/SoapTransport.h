#pragma once
// Posts one SOAP request text to one address and gives back the HTTP status, a status or error text
// and the decoded reply text.
#include <atomic>
#include <string>
#include <string_view>

namespace ws {

// The HTTP status; 0 when no reply was received (StatusText then holds the error text, empty when no
// connection could even be opened). A status other than 200 gives StatusText "<code> <reason>".
// A proxy's demand for credentials is answered as ProxyLogin.h says; one nobody can answer gives 0 and
// the text that names the proxy and why ("The proxy server ... asks for a user name and password, and
// none were given (407 ...)"); a question the person cancelled raises EProxyLoginCancelled, which the
// SOAP client passes on without trying another address.
// A reply larger than MaxReplySize, as received or inflated, gives 0 and the reason. A gzip or deflate
// reply that does not decompress raises rt::Exception ("Decompression error...").
// Cancel, when given, stops the request as soon as another thread sets it.
int PostSoapRequest(std::string_view URL, std::string_view SoapAction, std::string_view RequestText,
                    int ConnectTimeout, int SendTimeout, int ReceiveTimeout, bool CompressResponse,
                    std::string& StatusText, std::string& ReplyText, const std::atomic<bool>* Cancel = nullptr);

}  // namespace ws
