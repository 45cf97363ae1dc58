// Report files: any bytes are read without harm, refused whole or read whole; pages that were
// read are written again and read back the same.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Classes.h"

namespace fuzz {

int ReportFile(const uint8_t* data, size_t size)
{
    const QString path = ScratchFolder() + QStringLiteral("/fuzz.QRP");
    rtl::WriteFileBytes(path, Bytes(data, size));
    TQRPages pages;
    QString error;
    if (!pages.LoadFromFile(path, &error)) {
        FuzzCheck(pages.Count() == 0 && !error.isEmpty(), "a refused file leaves no pages and says why");
        return 0;
    }
    const QString again = ScratchFolder() + QStringLiteral("/fuzz-again.QRP");
    FuzzCheck(pages.SaveToFile(again), "pages read are written again");
    TQRPages back;
    FuzzCheck(back.LoadFromFile(again), "pages written read back");
    FuzzCheck(back.Count() == pages.Count() && back.title == pages.title, "same pages and title");
    for (int i = 0; i < pages.Count(); ++i)
        FuzzCheck(back.pages[size_t(i)].items.size() == pages.pages[size_t(i)].items.size(), "same items");
    return 0;
}

} // namespace fuzz
