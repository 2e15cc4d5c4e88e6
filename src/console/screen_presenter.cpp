// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_presenter.hpp"

namespace kavolt {

void ScreenPresenter::present() {
  // The stored version starts out empty, which equals no number, so the first call always draws.
  if (presentedVersion_ == display_.version()) return;
  output_.present(display_.screen());
  presentedVersion_ = display_.version();
}

}  // namespace kavolt
