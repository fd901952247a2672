<?php
/**
 * Plugin Name: Order Stand-in
 * Description: The least of a shop for scripts/plugin-check: the WooCommerce class that order plugins look for, order objects kept in options, and the actions a shop fires when an order is made or changes status. Not a shop.
 * Version:     1.0.0
 * License:     GPL-2.0-or-later
 *
 * @package OrderStandIn
 */

defined( 'ABSPATH' ) || exit;

/**
 * What plugins test for to know that the shop is active.
 */
class WooCommerce {
}

/**
 * One order: the getters order plugins call, and its notes.
 */
class Order_Stand_In {

	/**
	 * The order's number.
	 *
	 * @var int
	 */
	private $id;

	/**
	 * Status, how it was made, total, billing fields and notes.
	 *
	 * @var array
	 */
	private $data;

	/**
	 * An order as saved.
	 *
	 * @param int   $id   The order's number.
	 * @param array $data Its fields.
	 */
	public function __construct( $id, array $data ) {
		$this->id   = (int) $id;
		$this->data = $data;
	}

	/** @return int */
	public function get_id() {
		return $this->id;
	}

	/** @return string */
	public function get_order_number() {
		return (string) $this->id;
	}

	/** @return string Without "wc-". */
	public function get_status() {
		return $this->data['status'];
	}

	/** @return string "checkout" or "admin". */
	public function get_created_via() {
		return $this->data['created_via'];
	}

	/** @return string */
	public function get_currency() {
		return 'LKR';
	}

	/** @return string */
	public function get_total() {
		return $this->data['total'];
	}

	/** @return string */
	public function get_billing_first_name() {
		return $this->data['first_name'];
	}

	/** @return string */
	public function get_billing_last_name() {
		return $this->data['last_name'];
	}

	/** @return string */
	public function get_billing_city() {
		return $this->data['city'];
	}

	/** @return string */
	public function get_billing_phone() {
		return $this->data['phone'];
	}

	/**
	 * No meta data.
	 *
	 * @param string $key    The key.
	 * @param bool   $single One value.
	 * @return string
	 */
	public function get_meta( $key, $single = true ) {
		return '';
	}

	/**
	 * Adds a note and saves the order.
	 *
	 * @param string $note The text.
	 */
	public function add_order_note( $note ) {
		$this->data['notes'][] = (string) $note;
		$this->save();
	}

	/** @return string[] */
	public function get_notes() {
		return $this->data['notes'];
	}

	/**
	 * Sets the status, without the actions (order_stand_in_set_status fires them).
	 *
	 * @param string $status Without "wc-".
	 */
	public function set_status( $status ) {
		$this->data['status'] = (string) $status;
	}

	/**
	 * Keeps the order in an option.
	 */
	public function save() {
		update_option( 'order_stand_in_' . $this->id, $this->data, false );
	}
}

/**
 * The order of that number, or false.
 *
 * @param int $id The order's number.
 * @return Order_Stand_In|false
 */
function wc_get_order( $id ) {
	$data = get_option( 'order_stand_in_' . (int) $id );
	return is_array( $data ) ? new Order_Stand_In( (int) $id, $data ) : false;
}

/**
 * The shop's name of a status.
 *
 * @param string $status With or without "wc-".
 * @return string
 */
function wc_get_order_status_name( $status ) {
	$names  = array(
		'pending'    => 'Pending payment',
		'processing' => 'Processing',
		'on-hold'    => 'On hold',
		'completed'  => 'Completed',
		'cancelled'  => 'Cancelled',
		'refunded'   => 'Refunded',
		'failed'     => 'Failed',
	);
	$status = 0 === strpos( $status, 'wc-' ) ? substr( $status, 3 ) : $status;
	return isset( $names[ $status ] ) ? $names[ $status ] : $status;
}

/**
 * A new order, saved and then announced as the shop announces one.
 *
 * @param array  $billing     first_name, last_name, city, phone.
 * @param string $total       The total.
 * @param string $created_via "checkout" or "admin".
 * @return int The order's number.
 */
function order_stand_in_create( array $billing, $total, $created_via ) {
	$id = (int) get_option( 'order_stand_in_last', 1000 ) + 1;
	update_option( 'order_stand_in_last', $id, false );
	$order = new Order_Stand_In(
		$id,
		array_merge(
			array(
				'first_name' => '',
				'last_name'  => '',
				'city'       => '',
				'phone'      => '',
			),
			$billing,
			array(
				'status'      => 'pending',
				'created_via' => (string) $created_via,
				'total'       => (string) $total,
				'notes'       => array(),
			)
		)
	);
	$order->save();
	do_action( 'woocommerce_new_order', $id, $order );
	return $id;
}

/**
 * Moves an order to another status and fires the actions the shop fires then.
 *
 * @param int    $id The order's number.
 * @param string $to The new status, without "wc-".
 */
function order_stand_in_set_status( $id, $to ) {
	$order = wc_get_order( $id );
	$from  = $order->get_status();
	$order->set_status( $to );
	$order->save();
	do_action( 'woocommerce_order_status_' . $to, $id, $order );
	do_action( 'woocommerce_order_status_' . $from . '_to_' . $to, $id, $order );
	do_action( 'woocommerce_order_status_changed', $id, $from, $to, $order );
}
