// Text for the data of a web page: JSON strings that hold any bytes safely inside an HTML
// script element.
#pragma once

#include <string>
#include <string_view>

// Appends `bytes` to `out` as one JSON string in double quotes. Bytes that are no UTF-8 become
// U+FFFD, as a browser shows them (each longest start of a valid sequence is one replacement);
// quotes, backslashes and control characters are escaped, and so are <, > and &, so that the
// string can never end the script element it stands in ("</script>") or open a comment.
void append_json_string(std::string& out, std::string_view bytes);
