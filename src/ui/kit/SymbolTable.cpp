/*
 * Maps symbol names to code points of the icon font in one constant array, and supplies the code
 * point used for other names. The lookup in Symbols.cpp is a binary search, so an entry out of
 * order can make itself or others impossible to find. Names compare by character code: "bell"
 * comes before "bell.badge.fill", and a digit before a letter, as in "person.3.fill" before
 * "person.badge.plus". The array's count must change with its entries: too small a count does not
 * compile, and too large a one leaves empty names at the end, out of order.
 */
#include "ui/kit/SymbolTable.h"

#include <array>

// Symbol names used by the screens, mapped to the closest Material Icons
// glyph (its ligature name after each entry). Sorted by name for lookup.
static constexpr std::array<SymbolEntry, 145> table{{
    {u"arrow.counterclockwise",                   0xe5d5}, // refresh
    {u"arrow.down.circle",                        0xf181}, // arrow_circle_down
    {u"arrow.down.circle.fill",                   0xf181}, // arrow_circle_down
    {u"arrow.down.left",                          0xf1e5}, // south_west
    {u"arrow.left.arrow.right",                   0xe8d4}, // swap_horiz
    {u"arrow.right",                              0xe5c8}, // arrow_forward
    {u"arrow.triangle.2.circlepath",              0xe627}, // sync
    {u"arrow.up.circle.fill",                     0xf182}, // arrow_circle_up
    {u"arrow.up.doc.fill",                        0xe9fc}, // upload_file
    {u"arrow.up.right",                           0xf1e1}, // north_east
    {u"at",                                       0xe0e6}, // alternate_email
    {u"banknote",                                 0xef63}, // payments
    {u"banknote.fill",                            0xef63}, // payments
    {u"bell",                                     0xe7f5}, // notifications_none
    {u"bell.badge.fill",                          0xe7f7}, // notifications_active
    {u"book.pages.fill",                          0xea19}, // menu_book
    {u"box.truck",                                0xe558}, // local_shipping
    {u"building.columns",                         0xe84f}, // account_balance
    {u"building.columns.fill",                    0xe84f}, // account_balance
    {u"calendar",                                 0xe935}, // calendar_today
    {u"calendar.badge.clock",                     0xe742}, // edit_calendar
    {u"calendar.badge.plus",                      0xe614}, // event_available
    {u"cart.fill",                                0xe8cc}, // shopping_cart
    {u"chart.bar.fill",                           0xe26b}, // bar_chart
    {u"chart.bar.xaxis",                          0xe26b}, // bar_chart
    {u"chart.line.downtrend.xyaxis",              0xe8e3}, // trending_down
    {u"chart.line.uptrend.xyaxis",                0xe8e5}, // trending_up
    {u"chart.xyaxis.line",                        0xe6e1}, // show_chart
    {u"checklist",                                0xe6b1}, // checklist
    {u"checkmark",                                0xe5ca}, // check
    {u"checkmark.circle",                         0xe92d}, // check_circle_outline
    {u"checkmark.circle.fill",                    0xe86c}, // check_circle
    {u"checkmark.seal.fill",                      0xef76}, // verified
    {u"checkmark.shield",                         0xf013}, // gpp_good
    {u"checkmark.shield.fill",                    0xe8e8}, // verified_user
    {u"checkmark.square.fill",                    0xe834}, // check_box
    {u"chevron.left",                             0xe5cb}, // chevron_left
    {u"chevron.left.2",                           0xeac3}, // keyboard_double_arrow_left
    {u"chevron.left.forwardslash.chevron.right",  0xe86f}, // code
    {u"chevron.right",                            0xe5cc}, // chevron_right
    {u"chevron.right.2",                          0xeac9}, // keyboard_double_arrow_right
    {u"chevron.up.chevron.down",                  0xe5d7}, // unfold_more
    {u"circle",                                   0xe836}, // radio_button_unchecked
    {u"circle.lefthalf.filled",                   0xeb37}, // contrast
    {u"clock",                                    0xe8b5}, // schedule
    {u"clock.arrow.circlepath",                   0xe889}, // history
    {u"clock.badge.questionmark",                 0xf1bb}, // pending_actions
    {u"clock.fill",                               0xefd6}, // access_time_filled
    {u"creditcard",                               0xe870}, // credit_card
    {u"creditcard.fill",                          0xe870}, // credit_card
    {u"crown.fill",                               0xe7af}, // workspace_premium
    {u"doc.badge.plus",                           0xe89c}, // note_add
    {u"doc.on.doc",                               0xe14d}, // content_copy
    {u"doc.richtext.fill",                        0xe415}, // picture_as_pdf
    {u"doc.text",                                 0xe873}, // description
    {u"doc.text.fill",                            0xe873}, // description
    {u"dot.radiowaves.left.and.right",            0xe51e}, // sensors
    {u"envelope.fill",                            0xe0be}, // email
    {u"exclamationmark.circle.fill",              0xe000}, // error
    {u"exclamationmark.triangle",                 0xf083}, // warning_amber
    {u"exclamationmark.triangle.fill",            0xe002}, // warning
    {u"eye",                                      0xe8f4}, // visibility
    {u"eye.slash",                                0xe8f5}, // visibility_off
    {u"faceid",                                   0xe87c}, // face
    {u"folder",                                   0xe2c7}, // folder
    {u"gearshape",                                0xe8b8}, // settings
    {u"gift",                                     0xe8f6}, // card_giftcard
    {u"gift.fill",                                0xe8b1}, // redeem
    {u"globe",                                    0xe894}, // language
    {u"hammer",                                   0xea3c}, // construction
    {u"hourglass",                                0xe88b}, // hourglass_empty
    {u"info.circle",                              0xe88f}, // info_outline
    {u"info.circle.fill",                         0xe88e}, // info
    {u"key.fill",                                 0xe0da}, // vpn_key
    {u"key.horizontal.fill",                      0xe73c}, // key
    {u"leaf.fill",                                0xea35}, // eco
    {u"link",                                     0xe157}, // link
    {u"list.bullet",                              0xe241}, // format_list_bulleted
    {u"list.bullet.rectangle.portrait",           0xe0ee}, // list_alt
    {u"lock.fill",                                0xe897}, // lock
    {u"lock.shield",                              0xe32a}, // security
    {u"lock.shield.fill",                         0xe32a}, // security
    {u"magnifyingglass",                          0xe8b6}, // search
    {u"megaphone.fill",                           0xef49}, // campaign
    {u"message",                                  0xe0cb}, // chat_bubble_outline
    {u"minus.circle.fill",                        0xe15c}, // remove_circle
    {u"nosign",                                   0xe14b}, // block
    {u"number",                                   0xe9ef}, // tag
    {u"opticid",                                  0xe417}, // remove_red_eye
    {u"paperplane",                               0xe163}, // send
    {u"paperplane.fill",                          0xe163}, // send
    {u"pencil",                                   0xe3c9}, // edit
    {u"person",                                   0xe7ff}, // person_outline
    {u"person.2",                                 0xe7fc}, // people_outline
    {u"person.2.fill",                            0xe7fb}, // people
    {u"person.3",                                 0xf233}, // groups
    {u"person.3.fill",                            0xf233}, // groups
    {u"person.3.sequence.fill",                   0xf233}, // groups
    {u"person.badge.plus",                        0xea4d}, // person_add_alt
    {u"person.crop.circle.badge.checkmark",       0xe174}, // how_to_reg
    {u"person.crop.circle.badge.plus",            0xe7fe}, // person_add
    {u"person.crop.circle.badge.questionmark",    0xf106}, // person_search
    {u"person.crop.rectangle.stack.fill",         0xe03f}, // recent_actors
    {u"person.fill",                              0xe7fd}, // person
    {u"person.fill.checkmark",                    0xe174}, // how_to_reg
    {u"person.fill.xmark",                        0xe510}, // person_off
    {u"person.text.rectangle",                    0xea67}, // badge
    {u"person.text.rectangle.fill",               0xea67}, // badge
    {u"phone.fill",                               0xe0cd}, // phone
    {u"photo.fill",                               0xe3f4}, // image
    {u"plus",                                     0xe145}, // add
    {u"plus.circle.fill",                         0xe147}, // add_circle
    {u"power",                                    0xe8ac}, // power_settings_new
    {u"questionmark.circle",                      0xe8fd}, // help_outline
    {u"receipt",                                  0xef6e}, // receipt_long
    {u"rectangle.portrait.and.arrow.right",       0xe9ba}, // logout
    {u"rectangle.stack.person.crop.fill",         0xe03f}, // recent_actors
    {u"safari",                                   0xe87a}, // explore
    {u"sidebar.left",                             0xe9bd}, // menu_open
    {u"sidebar.right",                            0xe5d2}, // menu
    {u"sparkles",                                 0xe65f}, // auto_awesome
    {u"square",                                   0xe835}, // check_box_outline_blank
    {u"square.and.arrow.up",                      0xe6b8}, // ios_share
    {u"square.and.arrow.up.on.square",            0xe02e}, // library_add
    {u"square.and.arrow.up.on.square.fill",       0xe02e}, // library_add
    {u"square.grid.2x2",                          0xe9b0}, // grid_view
    {u"square.on.square",                         0xe3e0}, // filter_none
    {u"square.stack.3d.up",                       0xe53b}, // layers
    {u"square.stack.3d.up.fill",                  0xe53b}, // layers
    {u"tag.fill",                                 0xf05b}, // sell
    {u"terminal",                                 0xeb8e}, // terminal
    {u"text.alignleft",                           0xe236}, // format_align_left
    {u"text.bubble",                              0xe0b7}, // chat
    {u"touchid",                                  0xe90d}, // fingerprint
    {u"trash",                                    0xe92e}, // delete_outline
    {u"tray",                                     0xe156}, // inbox
    {u"tray.and.arrow.up.fill",                   0xef5f}, // outbox
    {u"wallet.bifold",                            0xe850}, // account_balance_wallet
    {u"wallet.bifold.fill",                       0xe850}, // account_balance_wallet
    {u"waveform.path.ecg",                        0xeaa2}, // monitor_heart
    {u"xmark",                                    0xe5cd}, // close
    {u"xmark.circle",                             0xe888}, // highlight_off
    {u"xmark.circle.fill",                        0xe5c9}, // cancel
    {u"xmark.octagon.fill",                       0xe99a}, // dangerous
    {u"xmark.shield",                             0xf012}, // gpp_bad
}};

// Gives a view of the array without copying it. Names must be unique, since the search stops at
// the first of two equal ones and the second would never be reached. Code points need not be:
// "banknote" and "banknote.fill" both give 0xef63, so they look the same on screen and share one
// cached outline in basePath(). A code point therefore cannot be turned back into a single name.
std::span<const SymbolEntry> symbolTable()
{
    // The array has static storage, so the span and pointers to its entries stay valid for the
    // whole run. findEntry() depends on this: it returns a pointer to an entry after its own copy
    // of the span is gone.
    return table;
}

// symbolCodepoint() falls back to this when the search finds no equal name. For "bell.fill" the
// search stops at "book.pages.fill", the first name not below it; the two differ, so the result is
// 0xe8fd and not the neighbour's 0xea19. A misspelt name thus draws an icon without any error, and
// isKnownSymbol() is the way to tell the cases apart.
char32_t fallbackSymbolCodepoint()
{
    // This is also the code point of "questionmark.circle", so that symbol and an unknown name
    // look identical. It is written out here and not looked up, so changing that entry does not
    // change the fallback. A replacement must be a glyph the font has: basePath() yields an empty
    // outline for others, and unknown names would then draw nothing.
    return 0xe8fd; // help_outline: visible, and plainly not the intended icon
}
