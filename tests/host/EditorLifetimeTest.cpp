// The editor goes before the rest of its effect: closed first when the host closes the
// effect with the editor still open, then deleted, while the effect it reads is whole.
// The probe editor reads its effect's parameter 1 (kept on the heap, so that a late read
// is a use after free the address sanitizer reports) and tells the host what it read.
#include "ProbeEffect.h"
#include "TestHost.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Report {
    std::int32_t what;
    float value;
    bool operator==(const Report& other) const { return what == other.what && value == other.value; }
};

void PrintTo(const Report& r, std::ostream* os)
{
    *os << (r.what == ProbeEffect::editorClosing ? "closing" : "deleted") << " read " << r.value;
}

class EditorLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.start(), nullptr) << host.loadError();
        host.setParameter(1, 0.75f);
    }
    std::vector<Report> reports()
    {
        std::vector<Report> found;
        for (const HostCall& call : host.calls()) {
            if (call.opcode == audioMasterVendorSpecific)
                found.push_back({call.index, call.opt});
        }
        return found;
    }

    TestHost host{"PROBE"};
};

TEST_F(EditorLifetime, AnEditorLeftOpenIsClosedThenDeletedBeforeTheEffect)
{
    char window[8] = {};
    host.dispatch(effEditOpen, 0, 0, window);
    host.close();
    EXPECT_EQ(reports(), (std::vector<Report>{{ProbeEffect::editorClosing, 0.75f}, {ProbeEffect::editorDeleted, 0.75f}}));
}

TEST_F(EditorLifetime, AClosedEditorIsOnlyDeleted)
{
    char window[8] = {};
    host.dispatch(effEditOpen, 0, 0, window);
    host.dispatch(effEditClose);
    host.clearCalls();
    host.close();
    EXPECT_EQ(reports(), (std::vector<Report>{{ProbeEffect::editorDeleted, 0.75f}}));
}

TEST_F(EditorLifetime, ANeverOpenedEditorIsOnlyDeleted)
{
    host.close();
    EXPECT_EQ(reports(), (std::vector<Report>{{ProbeEffect::editorDeleted, 0.75f}}));
}

}  // namespace
