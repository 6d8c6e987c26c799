#pragma once

// Boost.Beast and Asio, for the live stream and its test client. Boost 1.74's Asio uses std::exchange
// without including <utility>, which GCC 12's headers no longer bring in by the way.
// clang-format off
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
// clang-format on
