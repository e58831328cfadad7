// The block's int16 and int32 fields are little-endian, as every DOS
// structure is: the helpers of platform/byte_order.h, by their names here.
#ifndef CUSTOMIZER_BYTE_ORDER_H_
#define CUSTOMIZER_BYTE_ORDER_H_

#include "platform/byte_order.h"

namespace customizer {

using platform::get_le16;
using platform::get_le32;
using platform::put_le16;
using platform::put_le32;

}  // namespace customizer

#endif  // CUSTOMIZER_BYTE_ORDER_H_
