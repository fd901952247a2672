<?php
/**
 * Plays a shop's orders through the order stand-in in the WordPress of
 * scripts/plugin-check, with every active plugin loaded as in a web request,
 * and prints each order's notes, one a line: "order <n>: <note>".
 *
 * Usage: php fire-orders.php <site host, as the site's configuration is named>
 */

$_SERVER['HTTP_HOST']   = $argv[1];
$_SERVER['SERVER_NAME'] = $argv[1];
require '/usr/share/wordpress/wp-load.php';

// A customer's order from the checkout: new (pending), paid (processing),
// then held (on-hold).
$ann = order_stand_in_create(
	array(
		'first_name' => 'Ann',
		'last_name'  => 'Perera',
		'city'       => 'Kandy',
		'phone'      => '+94 77 123 4567',
	),
	'1250.5',
	'checkout'
);
order_stand_in_set_status( $ann, 'processing' );
order_stand_in_set_status( $ann, 'on-hold' );
// An order the shop owner makes by hand.
$desk = order_stand_in_create(
	array(
		'first_name' => 'Bo',
		'phone'      => '0712345678',
	),
	'99',
	'admin'
);

foreach ( array( $ann, $desk ) as $id ) {
	foreach ( wc_get_order( $id )->get_notes() as $note ) {
		echo 'order ', $id, ': ', $note, "\n";
	}
}
