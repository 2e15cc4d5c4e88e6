#include "image/eprom_image.hpp"

namespace kavolt {

void writeEpromImage(const FixedField&, const ChannelTable&) {}  // interim

}  // namespace kavolt
