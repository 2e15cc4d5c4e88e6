#include "plan/channel_table.hpp"

namespace kavolt {

void fillAddressMap(ChannelTable&) {}  // interim: the address map comes next

}  // namespace kavolt
