/*
 * Checks that a deep copy of a described record shares no pointee with its original. The copier
 * learns a record's fields from its BOOST_DESCRIBE_STRUCT line, so the records here are small
 * shapes that each put a pointer in a different place: a field, a container, a derived object or a
 * cycle of types. Most tests compare addresses, and several then change the original to see that
 * the copy stays as it was. Per-type tables are built once and kept, so which type is handled
 * first can matter.
 */
#include <gtest/gtest.h>

#include "storage/Exceptions.h"
#include "storage/RecordCopy.h"
#include "storage/TypeDescriptor.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace recordcopytest {

struct Leaf {
    std::string text = "leaf";
    // Makes the type polymorphic, so the real type behind a Leaf pointer can be found at run time.
    virtual ~Leaf() = default;
};
BOOST_DESCRIBE_STRUCT(Leaf, (), (text))

struct BigLeaf : Leaf {
    int32_t size = 3;
};
// Names Leaf as the base, which makes the inherited text part of the description along with size.
BOOST_DESCRIBE_STRUCT(BigLeaf, (Leaf), (size))

struct Branch {
    std::shared_ptr<Leaf> leaf;
};
BOOST_DESCRIBE_STRUCT(Branch, (), (leaf))

struct Tree {
    int32_t plain = 0;
    std::shared_ptr<Leaf> leaf;
    std::shared_ptr<Branch> branch; // a pointee holding a pointer
    std::vector<std::shared_ptr<Leaf>> list;
    std::map<std::string, std::shared_ptr<Leaf>> map;
    std::optional<Branch> optional;
    // Ordered by the pointers themselves, which makes them keys. Such a set can be copied only
    // while it is empty.
    std::set<std::shared_ptr<Leaf>> set;
};
BOOST_DESCRIBE_STRUCT(Tree, (), (plain, leaf, branch, list, map, optional, set))

struct Plain {
    std::vector<int32_t> values;
    std::map<std::string, std::string> names;
};
BOOST_DESCRIBE_STRUCT(Plain, (), (values, names))

// Met by a copy only once a holder's list gains an entry.
struct Pending {
    std::string what = "reward";
    std::shared_ptr<Leaf> prize;
};
BOOST_DESCRIBE_STRUCT(Pending, (), (what, prize))

struct Inbox {
    int32_t count = 0;
    // While this is empty, a copy meets no Pending object, so the type can be reached only through
    // the descriptions.
    std::vector<std::shared_ptr<Pending>> pending;
};
BOOST_DESCRIBE_STRUCT(Inbox, (), (count, pending))

// Records of two kinds in turn, each holding pointers in a field of its own.
struct Post {
    std::vector<Inbox> boxes;
    std::vector<Branch> branches;
};
BOOST_DESCRIBE_STRUCT(Post, (), (boxes, branches))

// A record that holds itself through a list, beside a pointer of its own.
struct Node {
    std::shared_ptr<Leaf> leaf;
    // A vector may be declared with its element type still incomplete, which is what lets a record
    // contain a list of itself.
    std::vector<Node> children;
};
BOOST_DESCRIBE_STRUCT(Node, (), (leaf, children))

// Two records that hold each other through lists; only the outer one holds a pointer.
struct Inner;
struct Outer {
    std::shared_ptr<Leaf> leaf;
    std::vector<Inner> inners;
};
struct Inner {
    std::vector<Outer> outers;
};
// Both descriptions come after both definitions, because describing a member needs its complete
// type.
BOOST_DESCRIBE_STRUCT(Outer, (), (leaf, inners))
BOOST_DESCRIBE_STRUCT(Inner, (), (outers))

} // namespace recordcopytest

using namespace recordcopytest;

namespace {

// Puts a pointer in each kind of place that can be copied, with a null and a derived object in the
// list. The set stays empty, since an entry in it would make the copy throw.
Tree Filled() {
    Tree tree;
    tree.plain = 4;
    tree.leaf = std::make_shared<Leaf>();
    tree.branch = std::make_shared<Branch>();
    tree.branch->leaf = std::make_shared<Leaf>();
    tree.list = {std::make_shared<Leaf>(), nullptr, std::make_shared<BigLeaf>()};
    tree.map["a"] = std::make_shared<Leaf>();
    tree.optional.emplace();
    tree.optional->leaf = std::make_shared<Leaf>();
    return tree;
}

} // namespace

TEST(RecordCopy, EveryPointerAtAnyDepthGetsAnObjectOfItsOwn) {
    Tree original = Filled();
    const Tree copy = storage::DeepCopy(original);

    struct Case {
        const char* where;
        Leaf* original;
        Leaf* copy;
    };
    const Case cases[] = {
        {"field", original.leaf.get(), copy.leaf.get()},
        {"inside a pointee", original.branch->leaf.get(), copy.branch->leaf.get()},
        {"list", original.list[0].get(), copy.list[0].get()},
        {"list, derived", original.list[2].get(), copy.list[2].get()},
        {"map", original.map["a"].get(), copy.map.at("a").get()},
        {"optional", original.optional->leaf.get(), copy.optional->leaf.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(c.copy, nullptr);
        EXPECT_NE(c.copy, c.original);
        // Written through the original's pointer: if the two shared one object, the copy's text
        // would change as well.
        c.original->text = "changed";
        EXPECT_EQ(c.copy->text, "leaf");
    }
    EXPECT_NE(copy.branch.get(), original.branch.get());
    EXPECT_EQ(copy.list[1], nullptr);
    EXPECT_EQ(copy.plain, 4);
}

TEST(RecordCopy, APointeeKeepsItsRunTimeType) {
    storage::TypeOf<BigLeaf>(); // described, as the record types are before they are saved
    Tree original;
    auto big = std::make_shared<BigLeaf>();
    big->size = 9;
    original.leaf = big;
    const Tree copy = storage::DeepCopy(original);
    // A copy made from the declared type Leaf would lose the derived part, and this cast would
    // then give null.
    const auto* copied = dynamic_cast<const BigLeaf*>(copy.leaf.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, big.get());
    EXPECT_EQ(copied->size, 9);
}

// Entries of a set are constant keys, so a pointer in one cannot be exchanged in place for a
// pointer to a copied object. The copy throws instead of returning a record that shares its
// pointees; an empty set has nothing to exchange.
TEST(RecordCopy, ASetOfPointersCannotBeCopiedApartUnlessEmpty) {
    Tree empty;
    EXPECT_NO_THROW(storage::DeepCopy(empty));
    Tree holding;
    holding.set.insert(std::make_shared<Leaf>());
    EXPECT_THROW(storage::DeepCopy(holding), Tessal::Common::Utility::InvalidOperationException);
}

TEST(RecordCopy, ValuesWithoutPointersAreCopiedAsTheyAre) {
    Plain original{{1, 2, 3}, {{"k", "v"}}};
    const Plain copy = storage::DeepCopy(original);
    EXPECT_EQ(copy.values, original.values);
    EXPECT_EQ(copy.names, original.names);
}

TEST(RecordCopy, PreparingBuildsTheTablesOfTypesReachedOnlyThroughAnEmptyList) {
    // Each test runs in a process of its own: nothing has copied an inbox before.
    const storage::TypeDescriptor& pending = storage::TypeOf<Pending>();
    // Describing a type does not build its record table yet. Without this check, the flag found
    // set below could not be credited to the preparation.
    ASSERT_FALSE(pending.m_recordBuilt.load());
    // The preparation follows types, not values: from Inbox through the list's element type to
    // Pending, and from there to Leaf.
    storage::PrepareCopies(storage::TypeOf<Inbox>());
    EXPECT_TRUE(pending.m_recordBuilt.load());
    EXPECT_TRUE(storage::TypeOf<Leaf>().m_recordBuilt.load());
}

TEST(RecordCopy, APreparedTypeIsCopiedApartAsBefore) {
    storage::TypeOf<BigLeaf>(); // described, as the record types are before they are saved
    storage::PrepareCopies(storage::TypeOf<Inbox>());
    storage::PrepareCopies(storage::TypeOf<Inbox>()); // a second preparation changes nothing
    Inbox original;
    original.count = 2;
    original.pending.push_back(std::make_shared<Pending>());
    original.pending[0]->prize = std::make_shared<BigLeaf>();
    const Inbox copy = storage::DeepCopy(original);
    ASSERT_EQ(copy.pending.size(), 1u);
    EXPECT_NE(copy.pending[0].get(), original.pending[0].get());
    EXPECT_EQ(copy.pending[0]->what, "reward");
    ASSERT_NE(copy.pending[0]->prize, nullptr);
    EXPECT_NE(copy.pending[0]->prize.get(), original.pending[0]->prize.get());
    EXPECT_NE(dynamic_cast<const BigLeaf*>(copy.pending[0]->prize.get()), nullptr);
}

// Three boxes with two entries each and three branches make 15 pointees: six entries, six prizes
// and three leaves. Passing from one kind of record to the other must not carry over the first
// kind's pointer fields.
TEST(RecordCopy, RecordsOfDifferentKindsInTurnHaveEveryPointerCopied) {
    Post original;
    for (int box = 0; box < 3; ++box) {
        Inbox& inbox = original.boxes.emplace_back();
        inbox.count = box;
        for (int entry = 0; entry < 2; ++entry) {
            auto pending = std::make_shared<Pending>();
            pending->prize = std::make_shared<Leaf>();
            inbox.pending.push_back(pending);
        }
        original.branches.push_back(Branch{std::make_shared<Leaf>()});
    }
    const Post copy = storage::DeepCopy(original);
    ASSERT_EQ(copy.boxes.size(), 3u);
    ASSERT_EQ(copy.branches.size(), 3u);
    for (size_t box = 0; box < 3; ++box) {
        SCOPED_TRACE(box);
        EXPECT_EQ(copy.boxes[box].count, static_cast<int32_t>(box));
        ASSERT_EQ(copy.boxes[box].pending.size(), 2u);
        for (size_t entry = 0; entry < 2; ++entry) {
            const Pending& copied = *copy.boxes[box].pending[entry];
            Pending& source = *original.boxes[box].pending[entry];
            EXPECT_NE(&copied, &source);
            ASSERT_NE(copied.prize, nullptr);
            EXPECT_NE(copied.prize.get(), source.prize.get());
            source.prize->text = "changed";
            EXPECT_EQ(copied.prize->text, "leaf");
        }
        EXPECT_NE(copy.branches[box].leaf.get(), original.branches[box].leaf.get());
        original.branches[box].leaf->text = "changed";
        EXPECT_EQ(copy.branches[box].leaf->text, "leaf");
    }
}

// Whether a type can hold a pointer is worked out once for each type; a cycle through a
// list must not leave a type on it recorded as holding none.
TEST(RecordCopy, RecordsThatHoldThemselvesThroughListsHaveTheirNestedPointersCopied) {
    Node tree;
    tree.leaf = std::make_shared<Leaf>();
    tree.children.emplace_back().leaf = std::make_shared<Leaf>();
    // A third level, so that a copy which separates only the first nested list is caught.
    tree.children[0].children.emplace_back().leaf = std::make_shared<Leaf>();
    const Node copy = storage::DeepCopy(tree);
    ASSERT_EQ(copy.children.size(), 1u);
    ASSERT_EQ(copy.children[0].children.size(), 1u);
    EXPECT_NE(copy.leaf.get(), tree.leaf.get());
    EXPECT_NE(copy.children[0].leaf.get(), tree.children[0].leaf.get());
    EXPECT_NE(copy.children[0].children[0].leaf.get(), tree.children[0].children[0].leaf.get());

    Outer outer;
    outer.leaf = std::make_shared<Leaf>();
    // Leads from Outer through Inner back to Outer, so the question of whether Outer holds
    // pointers comes up again before it is answered.
    outer.inners.emplace_back().outers.emplace_back().leaf = std::make_shared<Leaf>();
    const Outer outerCopy = storage::DeepCopy(outer);
    ASSERT_EQ(outerCopy.inners.size(), 1u);
    ASSERT_EQ(outerCopy.inners[0].outers.size(), 1u);
    EXPECT_NE(outerCopy.leaf.get(), outer.leaf.get());
    EXPECT_NE(outerCopy.inners[0].outers[0].leaf.get(), outer.inners[0].outers[0].leaf.get());
    // The inner record, asked about on its own after the outer one, holds pointers too.
    Inner inner;
    // Inner has no pointer field of its own and holds one only through Outer. Had the unfinished
    // answer for Outer been stored for Inner as a no, this leaf would be shared with the copy.
    inner.outers.emplace_back().leaf = std::make_shared<Leaf>();
    const Inner innerCopy = storage::DeepCopy(inner);
    EXPECT_NE(innerCopy.outers[0].leaf.get(), inner.outers[0].leaf.get());
}
