// What the first-generation screens need to run at all: the HTTP client, the identity manager and the
// save manager with a first-generation profile, placed once in the persistent scene, and the device
// account signed in (the saved session renewed, else the account signed up and logged in, else logged in).
// The screens that are opened on their own (`--open`) place them; a screen that asks the server as it opens
// awaits `Ready()` first. While signed in, the session is renewed before its tokens run out.
#pragma once

#include "platform/async/Task.h"

namespace legacy {

class PlayerProfile;

class FirstGenerationServices {
 public:
  // Places the managers and starts the sign-in when no session is current; at once when both are there.
  static void Place();
  // Ends when the sign-in that Place started has ended (true: a session is current and the profile read).
  static engine::Task<bool> Ready();
  // The first-generation profile of the save manager; none before Place.
  static PlayerProfile* Profile();
  // Fills the profile from a "GetPlayerInfo" reply.
  static void ReadProfile(PlayerProfile& profile, const struct JsonNode& reply);
};

}  // namespace legacy
